#include "times.h"

#include <cmath>

#include "extension/clock.h"

namespace kelvra::tiberon {

// The scheduler stamps the machine's local time with its offset, as the queue store does: the
// offset keeps the instant, and a person reading the tables sees their own clock.
py::Str now_iso() { return py::DateTime::now_local().iso_seconds(); }

// A time without an offset is UTC; one in the future is fresh.
bool heartbeat_is_fresh(const py::Object& value, double max_age_seconds) {
  if (!value.truthy()) return false;
  const py::Str text = value.str();
  const auto parsed = py::caught([&] { return py::DateTime::parse(text); }, py::ValueError);
  if (!parsed.ok()) return false;
  py::DateTime beat = parsed.value();
  if (beat.is_naive()) beat = beat.with_zone(py::utc_zone());
  const double age = py::DateTime::now(py::utc_zone()).seconds_since(beat);
  const double limit = max_age_seconds > 1.0 ? max_age_seconds : 1.0;  // NaN counts as 1.0
  return age <= limit;
}

}  // namespace kelvra::tiberon
