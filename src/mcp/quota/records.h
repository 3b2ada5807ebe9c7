// The Python classes whose instances pass between the store, the limiter and their callers.
#pragma once

#include "extension/symbol.h"

namespace kelvra::quota {

inline constexpr py::Global QuotaPolicy{"QuotaPolicy"};
inline constexpr py::Global QuotaTicket{"QuotaTicket"};
inline constexpr py::Global QuotaAccessContext{"QuotaAccessContext"};
inline constexpr py::Global QuotaDecision{"QuotaDecision"};
inline constexpr py::Global QuotaUnavailableError{"QuotaUnavailableError"};

}  // namespace kelvra::quota
