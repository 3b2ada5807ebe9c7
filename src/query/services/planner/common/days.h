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

// The key of a plan's execution reference that holds the day of an ask of which year a date is
// (this year's, or the one before): the entry tells whether that day lies before the data.
inline constexpr const char* YEAR_ASKED_DAY = "year_asked_day";

}  // namespace kelvra::planner
