// The Python names that the queue store takes from the package, or makes, when it loads.
#pragma once

#include "extension/symbol.h"

namespace kelvra::halvard {

inline constexpr py::Global resolve_queue_db_path{"resolve_queue_db_path"};
inline constexpr py::Global ZevuvuDpriteScenarioRequest{"ZevuvuDpriteScenarioRequest"};
inline constexpr py::Global FailoverReassignmentResult{"FailoverReassignmentResult"};

}  // namespace kelvra::halvard
