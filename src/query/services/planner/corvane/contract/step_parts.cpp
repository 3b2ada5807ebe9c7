#include "step_parts.h"

#include "../text.h"

namespace kelvra::corvane {

// The rank's words that end last in [from, to): 最 and 高 of 最高, read apart, come together.
std::optional<planner::Span> last_rank(const AskedRanks& ranks, std::size_t from, std::size_t to) {
  std::optional<planner::Span> last;
  for (const planner::Span& span : ranks.spans) {
    if (span.start >= from && span.end <= to && (!last || span.end > last->end)) last = span;
  }
  if (!last) return std::nullopt;
  // A few words at most make one rank: 倒数 第 二.
  for (std::size_t joins = 0, joined = 1; joined && joins < 4; ++joins) {
    joined = 0;
    for (const planner::Span& span : ranks.spans) {
      if (span.start >= from && span.end == last->start) {
        last->start = span.start;
        joined = 1;
      }
    }
  }
  return last;
}

// A rank's words up to the 的 before what it ranks: 最高 of 最高的国家是哪个.
py::Str rank_words(const py::Str& text, planner::Span span) {
  const py::Str words = text.slice(span.start, span.end);
  const auto of = words.find(py::Str("的"));
  return of && *of > 0 ? words.slice(0, *of) : words;
}

py::Str label_of(const py::Dict& dimension) { return text_of(dimension.get("label_zh")); }

// How the rows come; unsorted, they hold every figure asked, and a step that names none of them
// ranks by the one its words are written on.
py::Str rows_sorted(const py::Str& sorted, bool figures_named) {
  if (!sorted.empty()) return py::format("{}返回完整结果集（未截断）", sorted);
  return figures_named ? py::Str("未应用排序与行数限制，返回完整结果集（含所问的各指标）")
                       : py::Str(
                             "未应用排序与行数限制，返回完整结果集（含所问的各指标，每个名次按原文"
                             "为它写明的指标取）");
}

}  // namespace kelvra::corvane
