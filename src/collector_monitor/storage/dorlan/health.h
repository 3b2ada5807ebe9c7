// What the monitor knows of one account's work, and the verdict on its health.
#pragma once

#include "extension/py.h"

namespace kelvra::dorlan {

// A success or failure, at an ISO 8601 time text. Failures carry a code.
struct Outcome {
  py::Str at;
  std::optional<py::Str> job_id;
  std::optional<py::Str> code;
};
py::Object to_python(const Outcome& outcome);

// Whether `candidate` is later than `current`, by the characters of their times.
bool is_later(const Outcome& candidate, const std::optional<Outcome>& current);
// Whether a stored time lies after `now`; a text that is no time is not.
bool is_future(const py::Str& value, const py::Object& now);

struct ExecutionState {
  py::Str name;
  py::Str username;
  std::int64_t active_task_count = 0;
  std::vector<py::Str> active_tasks;
  std::optional<Outcome> last_success;
  std::optional<Outcome> last_failure;
  bool quarantined = false;
};

enum class Health { HEALTHY, UNHEALTHY, UNKNOWN };
py::Object to_python(Health health);

Health account_health(const ExecutionState& state);

}  // namespace kelvra::dorlan
