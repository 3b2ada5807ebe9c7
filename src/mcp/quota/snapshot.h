// What a caller is told of their quota, under the key `quota` of a tool's response.
#pragma once

#include "beijing_day.h"
#include "policy.h"

namespace kelvra::quota {

struct Usage {
  std::int64_t limit = 0;
  std::int64_t calls = 0;  // reserved, less those given back
  std::int64_t failures = 0;
};

py::Dict snapshot_of(const py::Str& service, const Usage& usage, const BeijingMoment& moment);
py::Dict unlimited_snapshot(const py::Object& policy);

// For refusals, when the counter could not be read, or not even the policy.
py::Dict empty_snapshot(const py::Object& policy);
py::Dict empty_snapshot_for_tool(const py::Str& tool_name);

}  // namespace kelvra::quota
