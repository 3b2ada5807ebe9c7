// The store's time texts: ISO 8601 to whole seconds with the offset as ±HH:MM. Every time that the
// store stamps is local; only the quarantine table keeps UTC, since its SQL compares texts.
#pragma once

#include "extension/py.h"

namespace kelvra::halvard {

py::Str now_iso();
py::Str utc_now_iso();
py::Str seconds_ago_iso(std::int64_t seconds);
py::Str future_iso(double seconds);  // at least a hundredth of a second ahead, also for NaN

// The stage that callers see for a task status.
py::Str stage_for_status(const py::Str& status);

}  // namespace kelvra::halvard
