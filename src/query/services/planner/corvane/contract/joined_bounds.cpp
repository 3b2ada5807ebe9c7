#include "joined_bounds.h"

#include <span>

#include "bound_figures.h"
#include "builder.h"
#include "thresholds.h"

namespace kelvra::corvane {
namespace {

// The words that join two conditions that a row must both meet: 可售超过500而且在途是0.
constexpr std::u32string_view BOTH[] = {U"而且", U"并且", U"同时", U"但是", U"且", U"并",
                                        U"而",   U"但",   U"却",   U"and",  U"&"};
constexpr std::u32string_view JOIN_BLANKS = U" ，,、";
// The words that join two conditions of which a row need meet one: 销量超过100或销售额超过1万.
constexpr std::u32string_view EITHER[] = {U"或者", U"或是", U"或", U"or"};

// Whether [start, end) holds one of `words`, and blanks.
bool holds_join(planner::TextView text, std::size_t start, std::size_t end,
                std::span<const std::u32string_view> words) {
  while (start < end && JOIN_BLANKS.find(text[start]) != JOIN_BLANKS.npos) ++start;
  while (end > start && JOIN_BLANKS.find(text[end - 1]) != JOIN_BLANKS.npos) --end;
  const planner::TextView between = text.substr(start, end - start);
  return std::ranges::any_of(words, [&](std::u32string_view word) { return between == word; });
}

// 超过100但没过300: a negation right before a second bound on the same figure is that bound's.
constexpr std::u32string_view NEGATIONS[] = {U"没有", U"没", U"不", U"未"};

// The mean words that a second bound may carry before its figure:
// 日均销量超过20且日均销售额超过3000.
constexpr std::u32string_view MEAN_WORDS[] = {U"日均", U"天均", U"周均", U"月均"};

constexpr std::size_t PRESENT_REACH = 6;  // the longest name of a level after 有

}  // namespace

bool joins_both(planner::TextView text, std::size_t start, std::size_t end) {
  return holds_join(text, start, end, BOTH);
}

bool joins_either(planner::TextView text, std::size_t start, std::size_t end) {
  return holds_join(text, start, end, EITHER);
}

std::size_t negated_from(planner::TextView text, std::size_t from, std::size_t at) {
  for (std::u32string_view word : NEGATIONS) {
    if (at >= from + word.size() && text.substr(at - word.size(), word.size()) == word)
      return at - word.size();
  }
  return at;
}

std::size_t mean_word_from(planner::TextView text, std::size_t from, std::size_t at) {
  std::size_t end = at;
  while (end > from && (py::is_space(text[end - 1]) || text[end - 1] == U'的')) --end;
  for (std::u32string_view word : MEAN_WORDS) {
    if (end >= from + word.size() && text.substr(end - word.size(), word.size()) == word)
      return end - word.size();
  }
  return at;
}

// 超过100，低于300: two bounds on one figure with only blanks between are both held, as 且 says.
bool only_blanks(planner::TextView text, std::size_t start, std::size_t end) {
  for (std::size_t at = start; at < end; ++at) {
    if (JOIN_BLANKS.find(text[at]) == JOIN_BLANKS.npos) return false;
  }
  return true;
}

py::Str both_unjoined_zh(const py::Str& question, const Span& condition) {
  return py::format("原文「{}」与前一个条件之间没有「且」或「或」，按两个条件须同时满足判断",
                    question.slice(condition.start, condition.end).strip());
}

bool range_or_bound(const std::vector<Threshold>& read) {
  if (read.size() != 3 || std::ranges::count_if(read, &Threshold::either) != 1 ||
      read.front().either)
    return false;
  const py::Str figure = text_of(read.front().metric.get("field_name"));
  return std::ranges::all_of(read, [&](const Threshold& one) {
    return one.summed.empty() && text_of(one.metric.get("field_name")) == figure;
  });
}

// 可售不到50但是有在途: a level that the row holds at all is a second bound, above 0, on that
// level; it joins the first as 且 does.
void ContractBuilder::read_level_present(const Question& question) {
  if (thresholds_.size() != 1) return;
  const planner::Text text = question.text.code_points();
  const Threshold& first = thresholds_.front();
  std::size_t at = planner::skip_blanks(text, first.span.end);
  const auto join = std::ranges::find_if(BOTH, [&](std::u32string_view word) {
    return planner::TextView(text).substr(at).starts_with(word);
  });
  if (join == std::end(BOTH)) return;
  at = planner::skip_blanks(text, at + join->size());
  if (at >= text.size() || (text[at] != U'有' && text[at] != U'还')) return;
  const std::size_t named =
      text[at] == U'还' && at + 1 < text.size() && text[at + 1] == U'有' ? at + 2 : at + 1;
  const auto bound =
      bound_metric(fields_.metrics, question, named, std::min(text.size(), named + PRESENT_REACH));
  if (!bound || bound->name.start != named || !is_snapshot(bound->metric) ||
      text_of(bound->metric.get("field_name")) == text_of(first.metric.get("field_name")))
    return;
  const Span span{at, bound->name.end};
  const py::Str written = question.text.slice(span.start, span.end);
  thresholds_.push_back(
      Threshold{span, py::format("大于0（原文「{}」）", written), bound->metric, span, false});
}

}  // namespace kelvra::corvane
