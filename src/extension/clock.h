// Clocks and instants, by the interpreter's `time` and `datetime`.
#pragma once

#include "extension/str.h"

namespace kelvra::py {

double monotonic();
double unix_time();
std::int64_t unix_time_ns();
void sleep(double seconds);  // blocks this thread, with the GIL released

// The fields of a wall time, to write without a trip through `strftime`.
struct WallTime {
  int year, month, day, hour, minute, second;

  // `strftime`'s text for a pattern of literal text and %Y, %m, %d, %H, %M and %S, for the years
  // 1000 to 9999 (before them, `strftime` writes the year in fewer digits).
  Str format(std::string_view pattern) const;
};

// The UTC wall time of `datetime.fromtimestamp(seconds, timezone.utc)`, rounded as there, when it
// falls in the years 1000 to 9999. Otherwise none: ask the interpreter, for its text or its error.
std::optional<WallTime> utc_wall_time(double seconds);

Object utc_zone();
Object beijing_zone();  // Asia/Shanghai, or a fixed UTC+8 where the zone database lacks it

class DateTime : public Object {
 public:
  explicit DateTime(Object datetime) : Object(std::move(datetime)) {}
  static DateTime now(const Object& zone);
  static DateTime now_local();            // with the local offset
  static DateTime parse(const Str& iso);  // ValueError
  // What a clock given by the caller answers. TypeError unless a datetime; a coroutine answered
  // by an asynchronous clock is closed, so that it is not left unawaited.
  static DateTime read(const Object& clock);

  bool is_naive() const { return attr("tzinfo").is_none(); }
  DateTime in_zone(const Object& zone) const;  // the same instant; None is the local zone
  // The same wall time, read in another zone; None makes it naive.
  DateTime with_zone(const Object& zone) const {
    return DateTime(call("replace", arg("tzinfo") = zone));
  }
  DateTime plus_seconds(double seconds) const;
  double seconds_since(const DateTime& earlier) const;

  Str iso() const { return call("isoformat").as<Str>(); }
  Str iso_seconds() const { return call("isoformat", arg("timespec") = "seconds").as<Str>(); }
  Str format(const char* pattern) const { return call("strftime", pattern).as<Str>(); }
  // None for a subclass of datetime, and for a year before 1000.
  std::optional<WallTime> wall_time() const;
};

}  // namespace kelvra::py
