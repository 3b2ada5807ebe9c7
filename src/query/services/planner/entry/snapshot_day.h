// The day a stock level is read on. A level asked over a window (现在, 最新, 上个月) is the
// snapshot of the window's last day that has one, and today's is taken only once the day is over:
// the answer names that day, which the days with data tell, rather than leave it implied.
#pragma once

#include <chrono>

#include "extension/py.h"

namespace kelvra::entry {

// Whether every figure of the plan is a stock level, which each period reads on one day (its last
// with a snapshot), so that its days with data make no unequal measure of two periods.
bool levels_only(const py::Dict& execution_ref);

// What the answer says of the level read on `day`, the window's last day with a snapshot.
py::Str snapshot_day_zh(std::chrono::sys_days day);

}  // namespace kelvra::entry
