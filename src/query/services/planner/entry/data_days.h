// The days of a result's window that hold data. A window may reach before the account's data
// begins, or to today, whose rows are not written yet: its figures are then those of fewer days
// than the window holds, whatever the rows are by (a country, an ASIN, one total, a rank). Beside
// the result, the rows by day of the same table over the same window, with no member kept to, say
// which days the account has any data on; the answer is told where that is fewer than all of them,
// so that it neither reports the figures as the whole window's nor a day with no data as 0. A
// comparison's other period is read likewise: one with no data at all has no change to give. Where
// a period has no data at all, one more read of every day the account has rows on tells whether
// it lies before the day its data begins.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// The result's rows, and whether they are every row the template selects (no limit, no page cut):
// rows by day of the window with no other filter hold the days with data themselves, and no other
// query runs. None where the template reads no window of days or every day of it holds data.
std::optional<py::Str> data_days_zh(const py::Object& query_manager, const py::Dict& execution_ref,
                                    const py::Dict& query_template, const py::List& rows,
                                    bool rows_whole);

}  // namespace kelvra::entry
