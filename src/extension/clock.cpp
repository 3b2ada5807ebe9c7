#include "extension/clock.h"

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

}  // namespace

double monotonic() { return time_monotonic().to_double(); }
double unix_time() { return time_time().to_double(); }
std::int64_t unix_time_ns() { return time_time_ns().to_int(); }
void sleep(double seconds) { time_sleep(seconds); }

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
DateTime DateTime::in_zone(const Object& zone) const { return DateTime(call("astimezone", zone)); }

DateTime DateTime::plus_seconds(double seconds) const {
  return DateTime(add(*this, timedelta(arg("seconds") = seconds)));
}

double DateTime::seconds_since(const DateTime& earlier) const {
  return subtract(*this, earlier).call("total_seconds").to_double();
}

}  // namespace kelvra::py
