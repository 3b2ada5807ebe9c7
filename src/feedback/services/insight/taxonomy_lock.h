// The writers' lock of the taxonomy file: an exclusive advisory lock on a lock file beside it,
// waited for at most five seconds. It excludes other processes and other threads alike, since
// every entry opens the lock file afresh. It is not re-entrant.
#pragma once

#include <functional>

#include "extension/py.h"

namespace kelvra::insight {

// Runs `body` while the lock is held. InsightConfigError when it stays busy; the lock file's own
// errors reach the caller unchanged.
void with_taxonomy_lock(const py::Path& lock_path, const std::function<void()>& body);

}  // namespace kelvra::insight
