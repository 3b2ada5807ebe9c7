// Rows by day that begin after the window's first day, or end before its last: the days outside
// them have no row at all in what the account sees, which is no data (the account's data may begin
// later, or today's rows may not be written yet), never a day of 0. The answer is told which days
// the rows hold, so that it neither reports the months before them as 0 nor ranks a part month
// or week of data against whole ones.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// None where the template has no day among its dimensions or no window of days, compares two
// periods, no row came back (the empty result says so), more rows stand than came back, or the
// rows hold the window's first and last days.
std::optional<py::Str> data_days_zh(const py::List& rows, const py::Dict& query_template,
                                    bool truncated);

}  // namespace kelvra::entry
