/*
 * Finds the next midnight in Beijing and the whole seconds left until then.
 */
#include "beijing_day.h"

namespace kelvra::quota {

py::DateTime BeijingMoment::next_midnight() const {
  constexpr double DAY_SECONDS = 24 * 60 * 60;
  const py::DateTime last_midnight(local_.call("replace", py::arg("hour") = 0,
                                               py::arg("minute") = 0, py::arg("second") = 0,
                                               py::arg("microsecond") = 0));
  return last_midnight.plus_seconds(DAY_SECONDS);
}

// The fraction is cut off after the floor is applied: 90.7 seconds left give 90, and 0.3 gives 1,
// so a caller is not told to wait zero seconds.
std::int64_t BeijingMoment::seconds_until_reset() const {
  return static_cast<std::int64_t>(std::max(next_midnight().seconds_since(local_), 1.0));
}

std::int64_t seconds_until_next_beijing_day(const py::Object& moment) {
  const auto from = moment.is_none() ? BeijingMoment::now() : BeijingMoment(py::DateTime(moment));
  return from.seconds_until_reset();
}

}  // namespace kelvra::quota
