// The scheduler's clock for the times it reports, and whether a stored heartbeat is recent.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

py::Str now_iso();  // local time with its offset, to whole seconds
bool heartbeat_is_fresh(const py::Object& value, double max_age_seconds);

}  // namespace kelvra::tiberon
