/*
 * Reduces an account's recorded outcomes and quarantine flag to a health verdict, and turns both
 * into Python values. Outcomes are ordered by their time texts as they stand, while an expiry is
 * parsed and compared with the clock as a moment in UTC.
 */
#include "health.h"

#include "extension/clock.h"

namespace kelvra::dorlan {

py::Object to_python(const Outcome& outcome) {
  py::Dict record{{"at", outcome.at}, {"job_id", outcome.job_id}};
  if (outcome.code) record.set("code", *outcome.code);
  return record;
}

bool is_later(const Outcome& candidate, const std::optional<Outcome>& current) {
  return !current || candidate.at > current->at;
}

bool is_future(const py::Str& value, const py::Object& now) {
  const auto parsed = py::caught([&] { return py::DateTime::parse(value); }, py::ValueError);
  if (!parsed.ok()) return false;
  py::DateTime moment = parsed.value();
  // A stored time without a zone is UTC; a naive `now` is the host's local time.
  if (moment.is_naive()) moment = moment.with_zone(py::utc_zone());
  return moment.in_zone(py::utc_zone()) > py::DateTime(now).in_zone(py::utc_zone());
}

py::Object to_python(Health health) {
  switch (health) {
    case Health::HEALTHY: return "healthy";
    case Health::UNHEALTHY: return "unhealthy";
    case Health::UNKNOWN: break;
  }
  return "unknown";
}

Health account_health(const ExecutionState& state) {
  // Quarantine outweighs a recent success. Otherwise the later outcome decides: a failure at 10:00
  // after a success at 09:00 is unhealthy, equal times are healthy, and no outcome at all is
  // unknown.
  if (state.quarantined) return Health::UNHEALTHY;
  if (state.last_failure && is_later(*state.last_failure, state.last_success)) {
    return Health::UNHEALTHY;
  }
  return state.last_success ? Health::HEALTHY : Health::UNKNOWN;
}

}  // namespace kelvra::dorlan
