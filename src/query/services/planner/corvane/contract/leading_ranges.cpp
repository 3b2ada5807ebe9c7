#include "leading_ranges.h"

namespace kelvra::corvane {
namespace {

// A bound: 100, 1.5万, 2k, 一千. A day (1号), a month (12月) or a year (2025年) after either
// number is no bound of a figure, and the figure must follow right after the range.
#define BOUND "(?:[0-9]++(?:\\.[0-9]++)?\\s*+[万千kw]?|[零〇一二两三四五六七八九十百千万]++)"
constexpr py::Regex LEADING_RANGE_RE{"从\\s*+" BOUND "\\s*+(?:到|至|-|~|〜|—|–)\\s*+" BOUND
                                     "\\s*+(?:件|单|个|元|块)?\\s*+(?:之间\\s*+)?(?:的\\s*+)?"};
#undef BOUND
// How far before the figure its range may start: 从 and two bounds of a few characters each.
constexpr std::size_t REACH = 32;

}  // namespace

std::optional<planner::Span> range_before_figure(const py::Str& normalized_query,
                                                 const planner::Span& figure) {
  const planner::Text points = normalized_query.code_points();
  const std::size_t first = figure.start > REACH ? figure.start - REACH : 0;
  for (std::size_t at = figure.start; at-- > first;) {
    if (points[at] != U'从') continue;
    const auto match = LEADING_RANGE_RE.match(normalized_query, at);
    if (match && match->end() == figure.start) return planner::Span{at, figure.start};
    return std::nullopt;  // the 从 nearest the figure leads its range, or none does
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane
