#include "extension/clock.h"

#include <datetime.h>

#include <charconv>
#include <cmath>

#include "extension/number.h"
#include "extension/scope.h"

namespace kelvra::py {
namespace {

constexpr Late time_monotonic{"time", "monotonic"};
constexpr Late time_time{"time", "time"};
constexpr Late time_time_ns{"time", "time_ns"};
constexpr Late time_sleep{"time", "sleep"};
constexpr Import datetime{"datetime", "datetime"};
constexpr Import timedelta{"datetime", "timedelta"};
constexpr Import timezone{"datetime", "timezone"};
constexpr Import ZoneInfo{"zoneinfo", "ZoneInfo"};
constexpr Import ZoneInfoNotFoundError{"zoneinfo", "ZoneInfoNotFoundError"};

constexpr const char* BEIJING = "Asia/Shanghai";

constexpr std::int64_t SECONDS_PER_DAY = 86'400;
constexpr std::int64_t YEAR_1000 = -30'610'224'000;  // 1000-01-01T00:00:00Z
constexpr std::int64_t YEAR_10000 = 253'402'300'800;

constexpr bool fits_four_digits(int year) { return year >= 1000 && year <= 9999; }

// How the interpreter rounds a float to microseconds.
double round_half_even(double value) {
  const double rounded = std::round(value);
  if (std::fabs(value - rounded) == 0.5) return 2.0 * std::round(value / 2.0);
  return rounded;
}

// The proleptic Gregorian date of a day counted from 1970-01-01.
WallTime civil_date(std::int64_t days) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t day_of_era = days - era * 146'097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1'460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March is 0
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {.year = year, .month = month, .day = day, .hour = 0, .minute = 0, .second = 0};
}

PyTypeObject* datetime_type() { return reinterpret_cast<PyTypeObject*>(datetime.get().ptr()); }

}  // namespace

double monotonic() { return time_monotonic().to_double(); }
double unix_time() { return time_time().to_double(); }
std::int64_t unix_time_ns() { return time_time_ns().to_int(); }
void sleep(double seconds) { time_sleep(seconds); }

Str WallTime::format(std::string_view pattern) const {
  std::string text;
  text.reserve(pattern.size() + 8);
  const auto digits = [&](int value, int width) {
    char buffer[8];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value);
    text.append(width - (written.ptr - buffer), '0');
    text.append(buffer, written.ptr);
  };
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] != '%' || at + 1 == pattern.size()) {
      text += pattern[at];
      continue;
    }
    switch (pattern[++at]) {
      case 'Y': digits(year, 4); break;
      case 'm': digits(month, 2); break;
      case 'd': digits(day, 2); break;
      case 'H': digits(hour, 2); break;
      case 'M': digits(minute, 2); break;
      case 'S': digits(second, 2); break;
      case '%': text += '%'; break;
      default: throw Error(ValueError, "the pattern has a directive that WallTime lacks");
    }
  }
  return Str(text);
}

std::optional<WallTime> utc_wall_time(double seconds) {
  if (!(seconds > YEAR_1000 - 1 && seconds < YEAR_10000 + 1)) return None;  // NaN included
  double whole = 0;
  const double microseconds = round_half_even(std::modf(seconds, &whole) * 1e6);
  if (microseconds >= 1e6) whole += 1;
  if (microseconds < 0) whole -= 1;
  const auto instant = static_cast<std::int64_t>(whole);
  if (instant < YEAR_1000 || instant >= YEAR_10000) return None;

  const std::int64_t days =
      (instant >= 0 ? instant : instant - SECONDS_PER_DAY + 1) / SECONDS_PER_DAY;
  const auto of_day = static_cast<int>(instant - days * SECONDS_PER_DAY);
  WallTime wall = civil_date(days);
  wall.hour = of_day / 3'600;
  wall.minute = of_day / 60 % 60;
  wall.second = of_day % 60;
  return wall;
}

Object utc_zone() { return timezone.attr("utc"); }

Object beijing_zone() {
  const auto known = caught([] { return ZoneInfo(BEIJING); }, ZoneInfoNotFoundError);
  return known.ok() ? known.value() : timezone(timedelta(arg("hours") = 8), BEIJING);
}

DateTime DateTime::now(const Object& zone) { return DateTime(datetime.call("now", zone)); }
DateTime DateTime::now_local() { return now(utc_zone()).in_zone(None); }
DateTime DateTime::parse(const Str& iso) { return DateTime(datetime.call("fromisoformat", iso)); }

DateTime DateTime::read(const Object& clock) {
  Object answer = clock();
  if (answer.is_instance(datetime.get())) return DateTime(std::move(answer));
  if (PyCoro_CheckExact(answer.ptr())) answer.call("close");
  throw Error(TypeError, py::format("clock must return a datetime, not {}", answer.type_name()));
}
std::optional<WallTime> DateTime::wall_time() const {
  if (Py_TYPE(ptr()) != datetime_type()) return None;
  const WallTime wall{.year = PyDateTime_GET_YEAR(ptr()),
                      .month = PyDateTime_GET_MONTH(ptr()),
                      .day = PyDateTime_GET_DAY(ptr()),
                      .hour = PyDateTime_DATE_GET_HOUR(ptr()),
                      .minute = PyDateTime_DATE_GET_MINUTE(ptr()),
                      .second = PyDateTime_DATE_GET_SECOND(ptr())};
  if (!fits_four_digits(wall.year)) return None;
  return wall;
}

DateTime DateTime::in_zone(const Object& zone) const { return DateTime(call("astimezone", zone)); }

DateTime DateTime::plus_seconds(double seconds) const {
  return DateTime(add(*this, timedelta(arg("seconds") = seconds)));
}

double DateTime::seconds_since(const DateTime& earlier) const {
  return subtract(*this, earlier).call("total_seconds").to_double();
}

}  // namespace kelvra::py
