#include "extension/clock.h"
#include "extension/logger.h"
#include "pool.h"

namespace kelvra::marvost {
namespace {

constexpr py::Late ACCOUNT_FAILURE_REASON_AUTHENTICATION{"kelvra.seller_sprite.domain.constants",
                                                         "ACCOUNT_FAILURE_REASON_AUTHENTICATION"};

}  // namespace

// The account leaves both sets at once, whatever its password, and also when the store call is
// cancelled; the exclusion covers only the credential that this record carries. False only when a
// quarantine was asked for and the store refused it: the exclusion is then held in this process.
bool Pool::mark_unavailable(py::Object account, bool persist_quarantine,
                            std::optional<double> temporary_cooldown_seconds) {
  const AttemptKey attempt = attempt_key(account);
  unavailable_.insert(attempt);
  if (persist_quarantine) {
    cooldown_until_.erase(attempt);
  } else if (temporary_cooldown_seconds) {
    cooldown_until_[attempt] = py::monotonic() + std::max(0.0, *temporary_cooldown_seconds);
  }
  const Leaving leaving(*this, attempt.first);
  if (quarantine_store_.is_none() || !persist_quarantine) return true;
  const py::Object reason = ACCOUNT_FAILURE_REASON_AUTHENTICATION.get();
  const auto stored = py::caught([&] {
    quarantine_store_.call("quarantine_account", py::arg("account_key") = attempt.first,
                           py::arg("credential_version") = attempt.second,
                           py::arg("reason") = reason,
                           py::arg("error_code") = "SELLER_SPRITE_AUTHENTICATION_ERROR",
                           py::arg("ttl_seconds") = quarantine_ttl_seconds_);
  });
  if (!stored.ok()) {
    py::log::warning("卖家精灵账号隔离持久化失败，已降级为进程内隔离：error=%s",
                     stored.error().type_name());
    return false;
  }
  persisted_.insert(attempt);
  return true;
}

bool Pool::has_temporary_unavailable_accounts() {
  release_expired_cooldowns();
  return !cooldown_until_.empty();
}

}  // namespace kelvra::marvost
