// The credential cache: the Vorn credentials of each directory, read once and served from memory.
#include "extension/module.h"

#include "cache.h"
#include "directory_caches.h"

using namespace kelvra;
using namespace kelvra::identity;

KELVRA_MODULE(fyrden, m) {
  m.doc("In-memory copies of the stored Vorn credentials, one for each directory.");
  // cache_of and reload_cache_of fetch both globals when called, so they have to be set before
  // either function can be used.
  caches.set(py::Dict());
  caches_lock.set(py::Lock());

  // reload_cache_of calls "invalidate" by its text, so renaming the method means changing it there
  // too. The type's own name comes from McpFyrden, through which cache_of constructs it.
  m.type(McpFyrden.name(), "The credentials of one directory.")
      .init<&CredentialCache::create>(py::arg("base_dir") = py::None)
      .def<&CredentialCache::reload>("invalidate", "Reads the store again.")
      .def<&CredentialCache::session_id>("get_session_id", "Returns the session, even if expired.")
      .def<&CredentialCache::email>("get_email", "Returns the address that logged in.")
      .def<&CredentialCache::jwt>("get_jwt", "Returns a system's token while it is valid.",
                                  py::arg("system") = "vorn")
      .def<&CredentialCache::token_systems>("list_tokens", "Returns the systems that have a token.")
      .def<&CredentialCache::is_authenticated>("is_authenticated",
                                               "Tells whether there is a valid session.");

  // Callers that spell a directory alike share one object; a relative and an absolute spelling of
  // it get two.
  m.def<&cache_of>("get_fyrden", "Returns a directory's cache, loading it at its first use.",
                   py::arg("base_dir") = py::None);
  m.def<&reload_cache_of>("invalidate_fyrden", "Reloads a directory's cache, if it has one.",
                          py::arg("base_dir") = py::None);
}
