#include "caller.h"

#include "mcp/common/host.h"
#include "mcp/common/identifiers.h"

namespace kelvra::quota {
namespace {

// Empty when the request's credentials name nobody or cannot be read. The default credentials are
// the operator's own: a request that presents an API key but has no directory of its own is not
// the operator, and is known by its key alone, even by a key that turns out to be empty.
py::Str stored_email(bool key_presented) {
  // A host module that is missing is a broken installation, not an unknown caller.
  const py::Object open_store = identity::CredentialStore;
  const py::Object credential_dir = identity::get_credential_dir;
  const auto record = py::caught([&] {
    const py::Object directory = credential_dir();
    if (directory.truthy()) return open_store(py::arg("base_dir") = directory).call("load");
    return key_presented ? py::None : open_store().call("load");
  });
  return identity::normalize_email(record.value_or(py::None).get("email"));
}

}  // namespace

std::optional<py::Str> current_identity() {
  if (const py::Object verified = identity::get_current_user_email(); verified.truthy()) {
    return "email:" + identity::normalize_email(verified);
  }
  const py::Str raw_key = identity::get_current_api_key().text();
  if (const py::Str email = stored_email(!raw_key.empty()); !email.empty()) return "email:" + email;
  // Every spelling that the user registry accepts for a key must draw on the same allowance.
  const py::Str api_key = identity::normalize_api_key(raw_key);
  if (api_key.empty()) return py::None;
  return "api_key:" + identity::hash_api_key(api_key);
}

Caller Caller::of(const py::Str& identity) {
  const py::Str hash = py::sha256_hex(identity);
  if (const auto parts = identity.split_once(":")) return {parts->before, parts->after, hash};
  return {"unknown", identity, hash};
}

}  // namespace kelvra::quota
