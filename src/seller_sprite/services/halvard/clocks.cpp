#include "clocks.h"

#include "extension/clock.h"

namespace kelvra::halvard {
namespace {

constexpr double SHORTEST_LEASE_SECONDS = 0.01;

// The store stamps the machine's local time with its offset, in every table but the quarantine's,
// which is UTC. The offset keeps the instant; a person reading the tables sees their own clock.
py::DateTime local_now() { return py::DateTime::now_local(); }

}  // namespace

py::Str now_iso() { return local_now().iso_seconds(); }

py::Str utc_now_iso() { return py::DateTime::now(py::utc_zone()).iso_seconds(); }

py::Str seconds_ago_iso(std::int64_t seconds) {
  return local_now().plus_seconds(-static_cast<double>(seconds)).iso_seconds();
}

py::Str future_iso(double seconds) {
  const double ahead = seconds > SHORTEST_LEASE_SECONDS ? seconds : SHORTEST_LEASE_SECONDS;
  return local_now().plus_seconds(ahead).iso_seconds();
}

py::Str stage_for_status(const py::Str& status) {
  if (status == py::Str("succeeded")) return "finished";
  return status;
}

}  // namespace kelvra::halvard
