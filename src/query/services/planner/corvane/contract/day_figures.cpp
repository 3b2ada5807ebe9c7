#include "day_figures.h"

#include <algorithm>
#include <string_view>

namespace kelvra::corvane {
namespace {

constexpr py::Regex DAY_FIGURES_RE{
    "(?P<lead>(?:按照?|以)\\s*+)(?P<day>[^，。,;；!?！？\\s的按以]{1,12}?)"
    "(?P<tail>\\s*+的\\s*+(?:数据|数字|数值|数)(?:\\s*+(?:为准|来算|来看|算|看))?)"
    "(?=$|[，。,;；!?！？\\s]|[吧呢啊])"};
// What writes a day among the words framed: 昨天, 12月20日, 上周五, 最新. 按ASIN的数据 names a
// breakdown, which is no day.
constexpr std::u32string_view DAY_CHARS = U"0123456789天日号周月年今昨新星拜";

bool writes_a_day(const py::Str& words) {
  return std::ranges::any_of(words.code_points(), [](char32_t c) {
    return DAY_CHARS.find(c) != std::u32string_view::npos;
  });
}

}  // namespace

planner::Spans day_figure_words(const py::Str& normalized_question) {
  planner::Spans spans;
  for (const py::Match& match : DAY_FIGURES_RE.find_all(normalized_question)) {
    if (!writes_a_day(normalized_question.slice(match.start("day"), match.end("day")))) continue;
    spans.push_back({match.start("lead"), match.end("lead")});
    spans.push_back({match.start("tail"), match.end("tail")});
  }
  return spans;
}

}  // namespace kelvra::corvane
