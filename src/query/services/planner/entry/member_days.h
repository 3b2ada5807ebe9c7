// The days on which a member of rows by day has no row. Rows by day and by a channel, a country or
// an ASIN hold a row only where that member had a record that day: a day with rows of other members
// but none of its own is a day it had nothing on (no sale; for a stock level, no snapshot), which a
// reader of the rows may skip, or miss the member altogether. The answer is told which members
// lack which days, and what such a day counts as.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// None where the rows are not by day and by something else, are not every row the template
// selects, set two periods side by side, or every member has a row on every day that the rows
// hold (today aside, whose rows may not all be written yet).
std::optional<py::Str> member_days_zh(const py::Dict& execution_ref, const py::Dict& query_template,
                                      const py::List& rows, bool rows_whole);

}  // namespace kelvra::entry
