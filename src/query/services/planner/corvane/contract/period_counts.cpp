/*
 * Splits a run of days along calendar borders and tells how many weeks, months or longer periods
 * it makes up. The count walks from period to period through the lookup by day, naming those
 * covered in part; nothing is kept between calls.
 */
#include "period_counts.h"

#include <algorithm>

#include "average.h"

namespace kelvra::corvane {

namespace chrono = std::chrono;

Period period_holding(chrono::sys_days day, Grain grain, bool sunday) {
  if (grain == Grain::week) {
    const unsigned back =
        sunday ? chrono::weekday(day).c_encoding() : chrono::weekday(day).iso_encoding() - 1;
    const chrono::sys_days first = day - chrono::days(back);
    return {first, first + chrono::days(6)};
  }
  const unsigned months = grain == Grain::month       ? 1
                          : grain == Grain::quarter   ? 3
                          : grain == Grain::half_year ? 6
                                                      : 12;
  const chrono::year_month_day date(day);
  // Rounds down to the month that opens the block: November by quarter gives (11 - 1) / 3 * 3 + 1
  // = 10.
  const unsigned first_month = (static_cast<unsigned>(date.month()) - 1) / months * months + 1;
  const chrono::year_month start{date.year(), chrono::month(first_month)};
  const chrono::year_month next = start + chrono::months(months);
  return {chrono::sys_days(start / chrono::day(1)),
          chrono::sys_days(next / chrono::day(1)) - chrono::days(1)};
}

py::Str period_name(const Period& period, Grain grain) {
  const chrono::year_month_day date(period.first);
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  switch (grain) {
    case Grain::week: return py::format("{} 起的一周", iso(period.first));
    case Grain::month: return py::format("{:04d}-{:02d}", year, month);
    case Grain::quarter: return py::format("{}年第{}季度", year, (month + 2) / 3);
    // Holds only for a period that starts in January or July, as period_holding returns it.
    case Grain::half_year: return py::format("{}年{}", year, month == 1 ? "上半年" : "下半年");
    default: return py::format("{}年", year);
  }
}

// Only the first and last periods can be partial, since each later step starts on a period's first
// day. 24 November to 31 December by month gives 7/30 + 1, about 1.23, with one whole. A first day
// after the last counts nothing.
Counted count_periods(chrono::sys_days first, chrono::sys_days last, Grain grain, bool sunday) {
  Counted counted;
  for (chrono::sys_days day = first; day <= last;) {
    const Period period = period_holding(day, grain, sunday);
    const chrono::sys_days end = std::min(period.last, last);
    const long inside = (end - day).count() + 1;
    const long length = (period.last - period.first).count() + 1;
    counted.periods += static_cast<double>(inside) / static_cast<double>(length);
    if (inside == length) {
      ++counted.whole;
    } else {
      counted.partial.push_back(
          py::format("{}（{}/{} 天）", period_name(period, grain), inside, length));
    }
    day = end + chrono::days(1);
  }
  return counted;
}

py::Str count_text(double periods) {
  // Only a full ".00" is dropped, so 8.00 reads 8 while 4.50 keeps its zero.
  return py::format("{:.2f}", periods).remove_suffix(py::Str(".00"));
}

}  // namespace kelvra::corvane
