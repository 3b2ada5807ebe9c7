// marvost, the account pool: which Seller Sprite accounts work and which wait as cold standby for
// one scheduler, and which of their credentials are excluded, in this process or through the
// queue store's quarantines.
#include "extension/module.h"
#include "extension/logger.h"

#include "identity.h"
#include "pool.h"

using namespace kelvra;
using namespace kelvra::marvost;

namespace {

constexpr py::Import PlainObject{"builtins", "object"};
constexpr py::Import NotImplementedError{"builtins", "NotImplementedError"};

template <class... Parameters>
py::Object abstract(py::Object, Parameters...) {
  throw py::Error(NotImplementedError());
}

void declare_identity(py::Module& m) {
  m.def<&account_key>("seller_sprite_account_key",
                      "The stable key of an account: its trimmed, case-folded name and user name, "
                      "hashed.",
                      "account");
  m.def<&attempt_key_tuple>("seller_sprite_account_attempt_key",
                            "The pair (account key, credential version) of the password in use.",
                            "account");
  m.def<&mask_username>("mask_seller_sprite_username", "A user name as it may be shown.",
                        "username");
}

void declare_pool(py::Module& m) {
  m.subclass("AccountQuarantineStore",
             "Where the pool keeps quarantines that outlive the process; any object with these "
             "two methods serves.",
             PlainObject)
      .def<&abstract<>>("list_active_account_quarantines",
                        "Returns the (account key, credential version) pairs quarantined now.")
      .def<&abstract<py::Object, py::Object, py::Object, py::Object, py::Object>>(
          "quarantine_account", "Quarantines one credential for ttl_seconds.", py::keyword_only,
          "account_key", "credential_version", "reason", "error_code", "ttl_seconds");

  m.type("ZevuvuDpriteMarvost", "The working and cold-standby accounts of one scheduler.")
      .init<&Pool::create>(
          py::arg("max_working_accounts") = DEFAULT_MAX_WORKING_ACCOUNTS,
          py::arg("quarantine_store") = py::None,
          py::arg("quarantine_ttl_seconds") = DEFAULT_ACCOUNT_QUARANTINE_TTL_SECONDS)
      .property<&Pool::max_working_accounts>("max_working_accounts")
      .property<&Pool::quarantine_store>("quarantine_store")
      .property<&Pool::quarantine_ttl_seconds>("quarantine_ttl_seconds")
      .property<&Pool::working_accounts>("working_accounts")
      .property<&Pool::standby_accounts>("standby_accounts")
      .property<&Pool::target_working_count>("target_working_count")
      .property<&Pool::has_temporary_unavailable_accounts>("has_temporary_unavailable_accounts")
      .def<&Pool::load>("load", "Replaces both sets from the accounts, in source order.",
                        "accounts")
      .def<&Pool::refresh>("refresh",
                           "Merges a new account list: working accounts stay working, the rest "
                           "wait as standby.",
                           "accounts")
      .def<&Pool::mark_unavailable>(
          "mark_unavailable",
          "Excludes the account's credential and takes the account out of both sets. False when "
          "the quarantine could not be stored.",
          "account", py::keyword_only, py::arg("persist_quarantine") = true,
          py::arg("temporary_cooldown_seconds") = py::None)
      .def<static_cast<py::Object (Pool::*)(py::Object)>(&Pool::take_standby)>(
          "take_standby", "Promotes the first untried, available standby account, or None.",
          py::keyword_only, "attempted_accounts")
      .def<&Pool::defer_working_account>("defer_working_account",
                                         "Puts a promoted account back among the standby ones.",
                                         "account")
      .def<&Pool::activate_standby_until_target>(
          "activate_standby_until_target",
          "Promotes standby accounts until the working set reaches its target.")
      .def<&Pool::all_accounts_attempted>("all_accounts_attempted",
                                          "Whether every credential in the pool was tried.",
                                          "attempted_accounts");
}

}  // namespace

KELVRA_MODULE(marvost, m) {
  m.doc("The account pool of the Seller Sprite scheduler.");
  m.constant("DEFAULT_MAX_WORKING_ACCOUNTS", DEFAULT_MAX_WORKING_ACCOUNTS);
  m.constant("DEFAULT_ACCOUNT_QUARANTINE_TTL_SECONDS", DEFAULT_ACCOUNT_QUARANTINE_TTL_SECONDS);
  m.constant("logger", py::log::logger());
  declare_identity(m);
  declare_pool(m);
}
