// One scheduler per running event loop (or thread, without one) and default queue database.
//
// `_SCHEDULERS` maps (a weak reference to the loop or thread, database path) to its scheduler. A
// weak reference never equals one to a later object at the same address, so a new loop cannot
// inherit a finished loop's scheduler; and every lookup first drops the entries of loops that have
// closed and threads that have ended, whose schedulers no caller can reach any more.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

inline constexpr py::Global SCHEDULERS{"_SCHEDULERS"};
inline constexpr py::Global ZevuvuDpriteTiberon{"ZevuvuDpriteTiberon"};

py::Object get_tiberon(py::Object settings, py::Object account_provider);
py::Dict process_resource_snapshot();

}  // namespace kelvra::tiberon
