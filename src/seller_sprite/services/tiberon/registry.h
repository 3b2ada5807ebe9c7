// One scheduler per running event loop (or thread, without one) and default queue database, kept
// for the life of the process.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

inline constexpr py::Global SCHEDULERS{"_SCHEDULERS"};
inline constexpr py::Global ZevuvuDpriteTiberon{"ZevuvuDpriteTiberon"};

py::Object get_tiberon(py::Object settings, py::Object account_provider);
py::Dict process_resource_snapshot();

}  // namespace kelvra::tiberon
