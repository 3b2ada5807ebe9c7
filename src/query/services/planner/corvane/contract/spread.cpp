/*
 * Finds the question's words for a gap between the two ends of a ranking and turns them into a
 * disclosure telling the answer which rows to subtract. tell_spread reads the ranks and words from
 * query_, matches the plan's first sort field to a metric, and stores the text in
 * spread_disclosure_. A gap between two places takes its own wording instead.
 */
#include "spread.h"

#include "builder.h"
#include "shares.h"

namespace kelvra::corvane {
namespace {

// Staff's words for how far apart two figures are (最高与最低之差, 两者的差是多少). 差几倍 asks a
// ratio, which no difference gives.
constexpr py::Regex DIFFERENCE_RE{
    "相差多少|相差几(?!倍)|相差(?!几倍)|差了多少|差多少|差几(?!倍)|差多大|差距有多大|差距多大|差距|差额|差值|"
    "之差|的差(?:是|为|有)多少|"
    "(?<![a-z])(?:gap|difference)(?![a-z])",
    py::Regex::IGNORE_CASE};
// 最后一名比第一名少多少, 最低的比最高的低几: one end set against the other asks the gap too.
constexpr py::Regex COMPARED_GAP_RE{
    "比[^，。,;；!?！？\\n]{1,16}?(?:多|少|高|低)\\s*+了?\\s*+(?:多少|几)"};

}  // namespace

planner::Spans spread_words(const py::Str& query, const AskedRanks& ranks) {
  planner::Spans words;
  // An unset count passes just as a count of 1 does.
  if (!ranks.both_ends || ranks.place || (ranks.count && *ranks.count != 1)) return words;
  for (const py::Match& match : DIFFERENCE_RE.find_all(query))
    words.push_back({match.start(), match.end()});
  for (const py::Match& match : COMPARED_GAP_RE.find_all(query))
    words.push_back({match.start(), match.end()});
  return words;
}

py::Str spread_disclosure_zh(const std::vector<py::Str>& written, const py::Str& sorted,
                             bool descending, const py::Str& figures) {
  // The subtraction follows the sort, so the spread is not negative: 90, 40, 10 descending gives
  // 90 - 10 = 80, and ascending, last less first gives the same 80.
  return py::format(
      "用户问的是排在两端的行之差（{}）：查询结果不含差值列，本次{}返回完整结果集，须以{}的“{}”之差"
      "作答，并写明两端各是哪一行，不得只报其中一行。",
      py::Str("、").join(py::List::from(written)), sorted,
      descending ? "第一行减去最后一行" : "最后一行减去第一行", figures);
}

void ContractBuilder::tell_spread(const py::Object& order_by,
                                  const std::vector<py::Dict>& metrics) {
  const AskedRanks ranks = read_ranks(query_);
  const Spans words = spread_words(query_, ranks);
  if (words.empty() && !ranks.gap) return;
  // From here order_by must be a list with at least one entry, a dict.
  const py::Dict first = order_by.as<py::List>()[0].as<py::Dict>();
  const py::Str field = text_of(first.get("field"));
  const auto metric = std::ranges::find_if(
      metrics, [&](const py::Dict& entry) { return text_of(entry.get("field_name")) == field; });
  // Sorted by a field outside `metrics`, the end rows are not its extremes: nothing is told, and
  // no word is marked as read.
  if (metric == metrics.end()) return;
  if (ranks.gap) {
    // 第一比第二多多少: the two places' rows, the higher first.
    if (!first.get("desc").truthy()) return;
    spread_disclosure_ =
        place_gap_disclosure_zh(*ranks.gap, text_of(metric->get("label_zh")), labels_of(metrics));
    return;
  }
  std::vector<py::Str> written;
  for (const Span& word : words) {
    // A phrase written twice is quoted once, but the ledger is given both spans.
    append_unique(written, query_.slice(word.start, word.end));
    if (ledger_) ledger_->read_written(word);
  }
  const bool descending = first.get("desc").truthy();
  const py::Str sorted =
      py::format("按“{}”{}", text_of(metric->get("label_zh")), descending ? "降序" : "升序");
  spread_disclosure_ = spread_disclosure_zh(written, sorted, descending, labels_of(metrics));
}

}  // namespace kelvra::corvane
