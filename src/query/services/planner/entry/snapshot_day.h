// The day a stock level is read on. A level asked over a window (现在, 最新, 上个月) is the
// snapshot of the window's last day that has one, and today's is taken only once the day is over:
// the answer names that day, which the days with data tell, rather than leave it implied.
#pragma once

#include <chrono>
#include <optional>

#include "extension/py.h"
#include "template_windows.h"

namespace kelvra::entry {

// Whether every figure of the plan is a stock level, which each period reads on one day (its last
// with a snapshot), so that its days with data make no unequal measure of two periods.
bool levels_only(const py::Dict& execution_ref);

// The last day of `window` on which the rows that `query_template` keeps, its members too, hold a
// snapshot: read as rows by day of `field`, the template's day. None where they cannot be read,
// or hold no day of it.
std::optional<std::chrono::sys_days> last_snapshot_day(const py::Object& query_manager,
                                                       const py::Dict& query_template,
                                                       const py::Str& field, const Window& window);

// What the answer says of the level read on `day`, the window's last day with a snapshot.
py::Str snapshot_day_zh(std::chrono::sys_days day);

}  // namespace kelvra::entry
