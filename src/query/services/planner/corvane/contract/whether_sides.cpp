#include "whether_sides.h"

#include <algorithm>

#include "../../common/whether_compared.h"

namespace kelvra::corvane {
namespace {

constexpr const char* WHETHER_SIDES_ZH =
    "原文「{}」问的是是或否：回答须写出相比的两方各自的{}，前者{}后者即答「是」，否则答「否」（相等时如实"
    "说明），不得只报其中一方。";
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
  return py::format(WHETHER_SIDES_ZH,
                    normalized_question.slice(sides->written.start, sides->written.end), figure,
                    sides->above ? "高于" : "低于");
}

}  // namespace kelvra::corvane
