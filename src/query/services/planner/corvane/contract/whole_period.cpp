#include "whole_period.h"

#include "../text.h"
#include "average.h"
#include "grain.h"
#include "period_counts.h"

namespace kelvra::corvane {
namespace {

// Whether the window is one period of the grain from its first day, up to its last or to today:
// 上月 of 月销量, 上周 of 周销量.
bool one_period_of(const py::Dict& scope, Grain grain) {
  if (grain == Grain::none || grain == Grain::day || grain == Grain::unspecified) return false;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *end < *start) return false;
  const Period period = period_holding(*start, grain, sunday_weeks(scope));
  return *start == period.first && (*end == period.last || (*end >= *today && *end < period.last));
}

}  // namespace

bool window_is_one_period(const std::optional<py::Dict>& scope, const TimeBreakdown& breakdown) {
  // Only 月 or 周 written bare before a figure (月销量): 哪个月 and 每个月 ask of periods.
  return !breakdown.average && breakdown.word.end == breakdown.word.start + 1 && scope &&
         !scope->get("comparison").truthy() && list_at(*scope, "periods").empty() &&
         one_period_of(*scope, breakdown.grain);
}

}  // namespace kelvra::corvane
