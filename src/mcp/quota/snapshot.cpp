/*
 * Builds the quota dictionaries, which share their keys; only the unlimited one adds `unlimited`.
 */
#include "snapshot.h"

namespace kelvra::quota {

py::Dict snapshot_of(const py::Str& service, const Usage& usage, const BeijingMoment& moment) {
  // Never below zero: a limit of 100 with 30 calls leaves 70, and with 100 or 120 calls leaves 0.
  const py::Object remaining =
      usage.calls < usage.limit ? py::subtract(usage.limit, usage.calls) : py::Object(0);
  return {{"service", service},         {"limit", usage.limit},
          {"used", usage.calls},        {"remaining", remaining},
          {"failures", usage.failures}, {"reset_at", moment.reset_at_iso()}};
}

py::Dict unlimited_snapshot(const py::Object& policy) {
  // None, not 0, marks the absent limit, since 0 would read as nothing left.
  return {{"service", policy.attr("service")},
          {"unlimited", true},
          {"limit", py::None},
          {"used", 0},
          {"remaining", py::None},
          {"failures", 0},
          {"reset_at", py::None}};
}

py::Dict empty_snapshot(const py::Object& policy) {
  const Allowance allowance = Allowance::of(policy);
  // With no counter to read, calls stay 0, so a limit of 200 shows 200 remaining.
  return snapshot_of(allowance.service, {.limit = allowance.daily_limit}, BeijingMoment::now());
}

py::Dict empty_snapshot_for_tool(const py::Str& tool_name) {
  // The tool's name fills `service`, and the limit is 0.
  return snapshot_of(tool_name, {}, BeijingMoment::now());
}

}  // namespace kelvra::quota
