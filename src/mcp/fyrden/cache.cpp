/*
 * Serves tokens and session data from record_, which reload() fills from the store at construction
 * and on request. The readers take lock_ and so see one whole record, old or new. Expiry is judged
 * at each query, so nothing has to run when a token ends.
 */
#include "cache.h"

#include "extension/clock.h"
#include "mcp/common/host.h"

namespace kelvra::identity {
namespace {

// An expiry that is missing or unreadable has passed. One without an offset is in UTC.
bool is_unexpired(const std::optional<py::Object>& expiry) {
  if (!expiry) return false;
  const auto parsed =
      py::caught([&] { return py::DateTime::parse(expiry->as<py::Str>()); }, py::ValueError);
  if (!parsed.ok()) return false;
  const py::DateTime& end = parsed.value();
  const py::DateTime now = py::DateTime::now(py::utc_zone());
  // Python cannot order a naive time against an aware one, so it gets the UTC zone first.
  if (end.is_naive()) return end.with_zone(py::utc_zone()) > now;
  return end > now;
}

py::Dict tokens_of(const py::Dict& record) { return record.get("tokens").dict_or_empty(); }

// The tokens are copied too, since expired ones get removed and the store may keep its record.
py::Dict private_copy(const py::Object& stored) {
  py::Dict record = py::Dict::of(stored.or_else(py::Dict()));
  record.set("tokens", py::Dict::of(record.get("tokens").or_else(py::Dict())));
  return record;
}

}  // namespace

std::unique_ptr<CredentialCache> CredentialCache::create(const py::Object& base_dir) {
  const py::Object directory = base_dir.truthy() ? py::Path(base_dir) : py::Object();
  return std::make_unique<CredentialCache>(CredentialStore(py::arg("base_dir") = directory));
}

CredentialCache::CredentialCache(py::Object store) : store_(std::move(store)) { reload(); }

void CredentialCache::reload() {
  py::Dict fresh = private_copy(store_.call("load"));
  // The slow read is done by now, so readers wait just for the swap. The old record ends up in
  // fresh, which is destroyed after held, hence outside the lock.
  const py::Lock::Held held(lock_);
  std::swap(record_, fresh);
}

std::optional<py::Str> CredentialCache::jwt(const py::Str& system) {
  const py::Lock::Held held(lock_);
  py::Dict tokens = tokens_of(record_);
  const py::Dict entry = tokens.get(system).dict_or_empty();
  const py::Object token = entry.get("jwt");
  if (!token.truthy()) return py::None;
  if (is_unexpired(entry.find("expires_at"))) return token.as<py::Str>();
  // tokens is a handle on the dictionary inside record_, so this also takes the system out of
  // token_systems(); the store is not touched.
  tokens.pop(system);
  return py::None;
}

py::List CredentialCache::token_systems() const {
  const py::Lock::Held held(lock_);
  return tokens_of(record_).keys();
}

bool CredentialCache::is_authenticated() const {
  const py::Lock::Held held(lock_);
  return record_.get("session_id").truthy() && is_unexpired(record_.find("session_expires_at"));
}

std::optional<py::Str> CredentialCache::text_member(const char* name) const {
  const py::Lock::Held held(lock_);
  const py::Object value = record_.get(name);
  if (value.is_none()) return py::None;
  return value.as<py::Str>();
}

}  // namespace kelvra::identity
