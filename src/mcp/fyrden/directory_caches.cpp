/*
 * Finds or creates the one cache kept for a directory in a shared dictionary, keyed by the
 * directory's text; an empty base_dir has a key of its own.
 */
#include "directory_caches.h"

#include "extension/lock.h"

namespace kelvra::identity {
namespace {

py::Dict registered() { return caches.get().as<py::Dict>(); }

py::Object key_of(const py::Object& base_dir) {
  return base_dir.truthy() ? base_dir.str() : py::Object();
}

}  // namespace

py::Object cache_of(const py::Object& base_dir) {
  const py::Object key = key_of(base_dir);
  // Without the lock, so that a slow store elsewhere holds up no reader.
  if (const auto cache = registered().find(key)) return *cache;

  const py::Lock::Held held(caches_lock);
  // Looked up again, since another thread may have added the cache between the first lookup and
  // the lock.
  if (const auto cache = registered().find(key)) return *cache;
  return registered().set_default(key, McpFyrden(py::arg("base_dir") = base_dir));
}

void reload_cache_of(const py::Object& base_dir) {
  const py::Object key = key_of(base_dir);
  const py::Lock::Held held(caches_lock);
  if (const auto cache = registered().find(key)) cache->call("invalidate");
}

}  // namespace kelvra::identity
