#include "whole_period.h"

#include "../text.h"
#include "average.h"
#include "grain.h"

namespace kelvra::corvane {
namespace {

// Whether the window is one period of the grain from its first day, up to its last or to today:
// 上月 of 月销量, 上周 of 周销量.
bool one_period_of(const py::Dict& scope, Grain grain) {
  namespace chrono = std::chrono;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *end < *start) return false;
  const chrono::year_month_day first{*start}, last{*end};
  const chrono::year_month_day after{*end + chrono::days(1)};
  const bool to_today = *end >= *today;
  switch (grain) {
    case Grain::week: {
      const chrono::weekday opens = sunday_weeks(scope) ? chrono::Sunday : chrono::Monday;
      const long days = (*end - *start).count();
      return chrono::weekday(*start) == opens && (days == 6 || (to_today && days < 6));
    }
    case Grain::month:
      return first.day() == chrono::day(1) && first.year() == last.year() &&
             first.month() == last.month() && (after.day() == chrono::day(1) || to_today);
    case Grain::quarter: {
      const auto quarter = [](const chrono::year_month_day& day) {
        return (static_cast<unsigned>(day.month()) - 1) / 3;
      };
      return first.day() == chrono::day(1) && (static_cast<unsigned>(first.month()) - 1) % 3 == 0 &&
             first.year() == last.year() && quarter(first) == quarter(last) &&
             ((after.day() == chrono::day(1) && quarter(after) != quarter(last)) || to_today);
    }
    case Grain::year:
      return first.day() == chrono::day(1) && first.month() == chrono::January &&
             first.year() == last.year() && (after.year() != last.year() || to_today);
    default: return false;
  }
}

}  // namespace

bool window_is_one_period(const std::optional<py::Dict>& scope, const TimeBreakdown& breakdown) {
  // Only 月 or 周 written bare before a figure (月销量): 哪个月 and 每个月 ask of periods.
  return !breakdown.average && breakdown.word.end == breakdown.word.start + 1 && scope &&
         !scope->get("comparison").truthy() && list_at(*scope, "periods").empty() &&
         one_period_of(*scope, breakdown.grain);
}

}  // namespace kelvra::corvane
