// The process's one cache for each credential directory, as the directory is spelled.
#pragma once

#include "extension/py.h"

namespace kelvra::identity {

inline constexpr py::Global McpFyrden{"McpFyrden"};
inline constexpr py::Global caches{"_mcp_fyrdens"};
inline constexpr py::Global caches_lock{"_mcp_cache_lock"};  // taken before a cache's own lock

py::Object cache_of(const py::Object& base_dir);
void reload_cache_of(const py::Object& base_dir);  // never creates one

}  // namespace kelvra::identity
