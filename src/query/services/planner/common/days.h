// Days written as "YYYY-MM-DD", the form of every window and every row by day.
#pragma once

#include <chrono>
#include <optional>

#include "extension/py.h"

namespace kelvra::planner {

// A "YYYY-MM-DD" text as a day; none for anything else.
std::optional<std::chrono::sys_days> day_of(const py::Object& value);
// The day as a "YYYY-MM-DD" text.
py::Str iso(std::chrono::sys_days day);

}  // namespace kelvra::planner
