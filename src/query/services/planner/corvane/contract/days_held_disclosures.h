// What the answer of rows by day is told of a condition held on every day, on days on end, on
// some day or on a count of days, and of today, which is not over.
#pragma once

#include "every_day.h"

namespace kelvra::corvane {

// What the answer of rows by day (`days_from` to `days_to`) must do with the `conditions`: keep
// the members of `rows` (the other fields, "" for none) that meet them on every day, on `run` days
// on end, or on one day at least, or count each member's days that meet them. A day with no row is
// no data for a stock level, and nothing sold for a figure of sales (`stock` false), whose members
// with no row on any day are not among the rows at all; where they meet the bounds (`low`), the
// filter stage tells which they are, or that it cannot.
// A window of days judged one by one that runs to today: today is not over and may have no row
// yet, so the days are judged up to yesterday, and the answer is told so. None where the window
// ends before today or is today alone.
std::optional<py::Str> today_left_out_zh(const py::Dict& scope);

py::Str days_held_disclosure_zh(const DaysWord& held, const py::Str& conditions,
                                const py::Str& rows, const py::Object& days_from,
                                const py::Object& days_to, bool stock, bool low);

}  // namespace kelvra::corvane
