// The account pool of one scheduler: the accounts that the account source lists now, split into
// working accounts (one consumer each) and cold-standby accounts that wait to replace one, and the
// credentials that are excluded.
//
// An exclusion belongs to an attempt key, so a new password brings an account back. It is either
// a quarantine written through the quarantine store (the queue store), which lasts as long as the
// store lists it, a cooldown on the monotonic clock, or held in this process for good.
//
// The pool has no lock and never waits: its owner calls it from one event loop, and the store's
// calls are synchronous. The records are the caller's; the pool only keeps them with their keys.
#pragma once

#include <map>
#include <set>

#include "extension/py.h"
#include "identity.h"

namespace kelvra::marvost {

inline constexpr std::int64_t DEFAULT_MAX_WORKING_ACCOUNTS = 5;
inline constexpr std::int64_t DEFAULT_ACCOUNT_QUARANTINE_TTL_SECONDS = 86400;

// An account record with the keys computed when the pool received it.
struct Member {
  explicit Member(py::Object account) : record(std::move(account)), attempt(attempt_key(record)) {}
  const py::Str& key() const { return attempt.first; }
  void traverse(py::Visitor& visit) const { visit(record); }

  py::Object record;
  AttemptKey attempt;
};

class Pool : public py::Instance {
 public:
  static std::unique_ptr<Pool> create(std::int64_t max_working_accounts,
                                      py::Object quarantine_store,
                                      std::int64_t quarantine_ttl_seconds);

  std::int64_t max_working_accounts() const { return max_working_accounts_; }
  py::Object quarantine_store() const { return quarantine_store_; }
  std::int64_t quarantine_ttl_seconds() const { return quarantine_ttl_seconds_; }
  py::Tuple working_accounts() const { return records(working_); }
  py::Tuple standby_accounts() const { return records(standby_); }
  std::int64_t target_working_count() const { return target_working_count_; }

  void load(py::Object accounts);
  void refresh(py::Object accounts);

  // Unavailability and quarantine (quarantine.cpp).
  bool mark_unavailable(py::Object account, bool persist_quarantine,
                        std::optional<double> temporary_cooldown_seconds);
  bool has_temporary_unavailable_accounts();
  bool is_unavailable(const AttemptKey& attempt);

  // Failover support (failover.cpp).
  py::Object take_standby(py::Object attempted_accounts);
  void defer_working_account(py::Object account);
  py::Tuple activate_standby_until_target();
  bool all_accounts_attempted(py::Object attempted_accounts) const;

  void traverse(py::Visitor& visit) const override { visit(quarantine_store_, working_, standby_); }

 private:
  Pool(std::int64_t max_working_accounts, py::Object quarantine_store,
       std::int64_t quarantine_ttl_seconds)
      : max_working_accounts_(max_working_accounts),
        quarantine_store_(std::move(quarantine_store)),
        quarantine_ttl_seconds_(quarantine_ttl_seconds) {}

  // Takes every record of an account out of both sets when it goes out of scope.
  struct Leaving {
    Leaving(Pool& pool, py::Str key) : pool(pool), key(std::move(key)) {}
    ~Leaving() { pool.drop_account(key); }
    Pool& pool;
    py::Str key;
  };

  static py::Tuple records(const std::vector<Member>& members);
  std::vector<Member> prepare(const py::Object& accounts);
  void reload_persisted_quarantines();
  void release_expired_cooldowns();
  std::optional<Member> take_standby(const std::set<AttemptKey>& attempted);
  void drop_account(const py::Str& key);
  std::size_t source_position(const Member& member) const;

  std::int64_t max_working_accounts_;
  py::Object quarantine_store_;
  std::int64_t quarantine_ttl_seconds_;
  std::vector<Member> working_;
  std::vector<Member> standby_;
  std::set<AttemptKey> unavailable_;
  std::set<AttemptKey> persisted_;
  std::map<AttemptKey, double> cooldown_until_;  // on the monotonic clock
  std::map<py::Str, std::size_t> account_order_;
  std::int64_t target_working_count_ = 0;
};

// The first record of each account key, in the order given.
std::vector<Member> deduplicate(const py::Object& accounts);
std::set<AttemptKey> attempt_keys(const py::Object& accounts);

}  // namespace kelvra::marvost
