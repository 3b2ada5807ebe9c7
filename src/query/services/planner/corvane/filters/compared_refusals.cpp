/*
 * Handles a question that leaves out the very member it compares with, as in 除了美国，比美国高的有哪些. One
 * function words the notice that nothing more is excluded, one finds the words of the refusal in
 * the question, and one turns a disclosure already in the contract into an ask. They share no
 * state: the last knows the case only by the disclosure's text.
 */
#include <algorithm>

#include "../text.h"
#include "exclusions.h"
#include "outcomes.h"

namespace kelvra::corvane {

std::optional<py::Str> refused_as_compared_zh(const py::Str& query, const py::Str& label,
                                              const std::vector<py::Str>& named,
                                              const std::vector<py::Str>& refused) {
  // With no names both checks in the loop would pass unrun, and the notice would name nobody.
  if (named.empty()) return std::nullopt;
  const py::Str text = normalize_component_value(query);
  const planner::Text points = text.code_points();
  for (const py::Str& member : named) {
    const py::Str written = normalize_component_value(member);
    if (std::ranges::none_of(refused, [&](const py::Str& other) {
          return normalize_component_value(other) == written;
        }))
      return std::nullopt;
    // One compared occurrence is enough, since another may be the refusal itself.
    if (std::ranges::none_of(all_occurrences(text, written),
                             [&](const planner::Span& at) { return compared_at(points, at); }))
      return std::nullopt;
  }
  const py::Str shown = quoted_list(named);
  return py::format(
      "原文要除去的{0}{1}正是用来比较的{0}：它本来就不在所求的行中，本次不另外排除任何{0}，只按与{1}相比的"
      "结果作答，{1}本身不列入答案。",
      label, shown);
}

// Both arguments must be normalised alike, as the spans are offsets into `normalized`. In 除了美国以外
// the member is at [2, 4) and the span given is [0, 6).
planner::Spans compared_refusal_words(const py::Str& normalized, const py::Str& member) {
  constexpr std::u32string_view OPENINGS[] = {U"除了", U"除开", U"除去", U"除"};
  constexpr std::u32string_view CLOSINGS[] = {U"以外", U"之外", U"外"};
  const planner::Text text = normalized.code_points();
  const planner::TextView written(text);
  planner::Spans words;
  for (const planner::Span& at : all_occurrences(normalized, member)) {
    const std::size_t before = planner::skip_blanks_back(text, at.start);
    const auto opening = std::ranges::find_if(OPENINGS, [&](std::u32string_view word) {
      return written.substr(0, before).ends_with(word);
    });
    if (opening == std::end(OPENINGS)) continue;
    std::size_t end = at.end;
    while (end < text.size() && py::is_space(text[end])) ++end;
    const auto closing = std::ranges::find_if(
        CLOSINGS, [&](std::u32string_view word) { return written.substr(end).starts_with(word); });
    // Without a closing word the span ends at the member, leaving the blanks after it out.
    words.push_back(
        {before - opening->size(), closing == std::end(CLOSINGS) ? at.end : end + closing->size()});
  }
  return words;
}

std::optional<py::Str> compared_refusal_unheld_ask(const py::Dict& contract) {
  for (const py::Object& told :
       list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh")) {
    // Matched by wording, so a disclosure reworded without this text gives no ask.
    if (text_of(told).contains(py::Str(REFUSED_AS_COMPARED_ZH))) {
      return py::Str(
          "原文要除去的成员也是用来比较的成员，但本次无法按与它比较的结果返回各行，只按它筛选或只排除它都会答非所问；"
          "请写明要保留的成员，或改问比它高（或低）的有哪些。");
    }
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane
