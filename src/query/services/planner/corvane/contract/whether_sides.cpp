#include "whether_sides.h"

#include <algorithm>

#include "../../common/whether_compared.h"

namespace kelvra::corvane {
namespace {

constexpr const char* WHETHER_SIDES_ZH =
    "原文「{}」问的是是或否：回答须写出相比的两方各自的{}，前者{}后者即答「是」，否则答「否」（相等时如实"
    "说明），不得只报其中一方。";
// 有没有二部高: a tie comes up to the second side, so it is a yes.
constexpr const char* COMES_UP_TO_ZH =
    "原文「{}」问的是是或否：回答须写出相比的两方各自的{}，前者{}后者（相等也算）即答「是」，否则答「否」，"
    "不得只报其中一方。";
// What a note of the figure taken says where it already tells the way of the yes.
constexpr const char* TOLD_ALREADY = "即答「是」";

}  // namespace

std::optional<py::Str> whether_sides_zh(const py::Str& normalized_question, const py::Str& figure,
                                        const std::vector<py::Str>& notes) {
  if (std::ranges::any_of(notes, [](const py::Str& note) { return note.contains(TOLD_ALREADY); }))
    return std::nullopt;
  const planner::Text text = normalized_question.code_points();
  const std::optional<planner::WhetherSides> sides = planner::whether_sides(text);
  if (!sides) return std::nullopt;
  const py::Str written = normalized_question.slice(sides->written.start, sides->written.end);
  if (sides->or_equal)
    return py::format(COMES_UP_TO_ZH, written, figure, sides->above ? "不低于" : "不高于");
  return py::format(WHETHER_SIDES_ZH, written, figure, sides->above ? "高于" : "低于");
}

}  // namespace kelvra::corvane
