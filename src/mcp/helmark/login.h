// The automatic login of a credential directory, one at a time within an event loop.
#pragma once

#include "extension/py.h"

namespace kelvra::identity {

// Event loop → scope → asyncio.Lock. Both levels are weak, so unused entries drop out.
inline constexpr py::Global login_locks{"_login_locks"};
inline constexpr py::Global login_locks_guard{"_login_locks_guard"};

void create_login_locks();

// Returns once the cache holds a valid session. Those who waited for a login reuse its session;
// after a failed one, the next makes an attempt of its own.
py::Task<void> ensure_logged_in(py::Object cache, py::Str scope);

}  // namespace kelvra::identity
