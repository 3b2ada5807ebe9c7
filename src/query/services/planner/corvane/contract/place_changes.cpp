#include "place_changes.h"

#include <algorithm>

#include "builder.h"
#include "changes.h"

namespace kelvra::corvane {
namespace {

// 排名变化, 排名有什么变化, 名次变了吗, 排位升了还是降了, with the period compared with between
// (排名跟上上月比有啥变化), and the places moved (掉了几名, 升了几位, 下降了多少名), which stand
// after 排名比上月 as well.
constexpr py::Regex PLACE_CHANGE_RE{
    "(?:排名|名次|排位|位次)\\s*+(?:(?:跟|和|与|同|较|比|对比|相比)[^，。,;；!?！？\\n]{1,12}?(?:比|相比|对比)?"
    "\\s*+)?(?:的\\s*+)?(?:有\\s*+)?(?:什么|啥|哪些)?\\s*+(?:变化|变动|变没变|"
    "有没有变|变了|升降|升了还是降了|上升|下降|提升|前进|后退)(?:\\s*+了?\\s*+(?:几|多少)\\s*+(?:名|位))?"
    "(?:\\s*+(?:吗|没有|没))?"
    "|(?:掉|升|降|跌|涨|上升|下降|下滑|提升|前进|后退|退)\\s*+了?\\s*+(?:几|多少)\\s*+个?\\s*+(?:名|位)"};

// Which rows the answer takes: those whose places moved most the way asked (排名上升最多的3个),
// or, with no such rank, the first rows of the period asked (前10的ASIN的排名变化); none where
// every row is asked.
py::Str taken_places_zh(const py::Str& rank, const py::Object& limit) {
  const bool several = limit.truthy() && py::Int::of(limit).try_value() != 1;
  const py::Str rows = several ? py::format("前 {} 行", limit) : py::Str("行");
  if (!rank.empty())
    return py::format("，再按用户所问的方向（{}）取名次变化排在最前的{}作答", rank, rows);
  if (!limit.truthy()) return {};
  return py::format(
      "；用户只问本期名次在前 {0} 的行：排出名次后只取本期前 {0} 名的行作答，连同其对比期的名次",
      limit);
}

}  // namespace

planner::Spans place_change_words(const py::Str& normalized_question) {
  planner::Spans words;
  for (const py::Match& match : PLACE_CHANGE_RE.find_all(normalized_question))
    words.push_back({match.start(), match.end()});
  return words;
}

py::Str place_change_zh(const std::vector<py::Str>& written, const std::vector<py::Str>& figures,
                        const py::Dict& scope, bool later, const py::Str& rank,
                        const py::Object& limit) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  const py::Object other_start = compared ? compared->get("start") : py::Object(py::None);
  const py::Object other_end = compared ? compared->get("end") : py::Object(py::None);
  return py::format(
      "用户问的是两期之间名次的变化（{}）：查询模板只能按本期的数值排序，本期的名次不是对比期的名次：本次不"
      "排序、不限制行数，逐行返回本期（{} 至 {}）与对比期（{} 至 {}）的“{}”，须分别按本期和对比期的数值从高"
      "到低给各行排出名次，再逐行比较两期的名次，从较早的{}到较晚的{}，名次数字变小为上升、变大为下降，说明"
      "升降了几名{}；只在一期有数值的行须注明其在另一期没有名次；不得只按其中一期的数值排名，也不得把"
      "数值的增减当作名次的升降。",
      py::Str("、").join(py::List::from(written)), scope.get("start"), scope.get("end"),
      other_start, other_end, py::Str("”“").join(py::List::from(figures)),
      later ? "本期" : "对比期", later ? "对比期" : "本期", taken_places_zh(rank, limit));
}

// The rows of both periods come unranked: the answer ranks each period and compares the places.
// The 变化 of 排名变化 then asks no difference of the figures.
void ContractBuilder::tell_place_changes(const planner::Spans& words,
                                         const std::vector<py::Str>& figures,
                                         const planner::Spans& ranks, const py::Object& limit) {
  const py::Str question = normalize(query_);
  std::vector<py::Str> written;
  for (const Span& word : words) append_unique(written, question.slice(word.start, word.end));
  const py::Str rank =
      ranks.empty() ? py::Str() : question.slice(ranks.front().start, ranks.front().end);
  order_unresolved_ =
      place_change_zh(written, figures, *scope_, compared_later(*scope_), rank, limit);
  if (ledger_) ledger_->read(words);
  // 排名变化 is a change of places, not of the figure: its 变化 asks no difference of figures.
  for (const Span& change : change_words(question)) {
    if (std::ranges::any_of(words, [&](const Span& word) {
          return word.start <= change.start && change.end <= word.end;
        }))
      std::erase(changes_, quoted_as_typed(question, change));
  }
}

}  // namespace kelvra::corvane
