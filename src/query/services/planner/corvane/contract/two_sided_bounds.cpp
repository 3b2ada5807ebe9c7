#include "two_sided_bounds.h"

#include "condition.h"

namespace kelvra::corvane {
namespace {

#define END_WORDS                                                                                        \
  "不少于|不下于|不低于|不高于|不超过|不超出|不多于|不大于|不小于|不足|不到|不满|未满|不够|没超过|没过|" \
  "大于|小于|高于|低于|多于|少于|超过|超出|至少|最少|最多|至多|达到|跌破|突破|[<>≥≤]"
// Where the second end begins: right after the number (or its unit) of the first, at the word of
// the second end (大于100小于200), or at the number of the second after 以上 or 以下 (100以上200
// 以下). The search begins at a number's last character, so a run of digits is passed once.
constexpr py::Regex SECOND_END_RE{
    "[0-9零〇一二两三四五六七八九十百千万亿kw件个元单块%](?:\\s*+[及或]?(?:以上|以下))?\\s*+"
    "(?=" END_WORDS
    ")|[0-9零〇一二两三四五六七八九十百千万亿kw件个元单块%]\\s*+[及或]?(?:以上|以下)"
    "\\s*+(?=[0-9零〇一二两三四五六七八九十])"};
#undef END_WORDS

py::Str without_lead(const py::Str& reading) {
  return reading.starts_with(py::Str("，")) ? reading.slice(1, reading.size()) : reading;
}

}  // namespace

std::optional<TwoSidedBound> two_sided_bound(const py::Str& written) {
  const auto split = SECOND_END_RE.search(written);
  if (!split || split->end() >= written.size()) return std::nullopt;
  const py::Str first = written.slice(0, split->end()).strip();
  const py::Str second = written.slice(split->end(), written.size()).strip();
  if (first.empty() || second.empty()) return std::nullopt;
  if (keeps_the_low_rows(first, first) == keeps_the_low_rows(second, second)) return std::nullopt;
  return TwoSidedBound{first, second};
}

py::Str edges_reading_zh(const py::Str& written) {
  const auto ends = two_sided_bound(written);
  if (!ends) return bound_reading_zh(written);
  const py::Str first = without_lead(bound_reading_zh(ends->first));
  const py::Str second = without_lead(bound_reading_zh(ends->second));
  return py::format("，即介于两端之间：「{}」{}，「{}」{}", ends->first,
                    first.empty() ? py::Str("按所写理解") : first, ends->second,
                    second.empty() ? py::Str("按所写理解") : second);
}

}  // namespace kelvra::corvane
