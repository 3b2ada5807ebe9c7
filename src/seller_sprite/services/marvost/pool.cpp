#include "pool.h"

#include "extension/clock.h"

namespace kelvra::marvost {
namespace {

AttemptKey read_attempt_key(const py::Object& pair) {
  return {pair.item(0).as<py::Str>(), pair.item(1).as<py::Str>()};
}

}  // namespace

std::vector<Member> deduplicate(const py::Object& accounts) {
  std::vector<Member> kept;
  std::set<py::Str> seen;
  for (const py::Object& account : py::each(accounts)) {
    Member member(account);
    if (seen.insert(member.key()).second) kept.push_back(std::move(member));
  }
  return kept;
}

std::set<AttemptKey> attempt_keys(const py::Object& accounts) {
  std::set<AttemptKey> keys;
  for (const py::Object& account : py::each(accounts)) keys.insert(attempt_key(account));
  return keys;
}

std::unique_ptr<Pool> Pool::create(std::int64_t max_working_accounts, py::Object quarantine_store,
                                   std::int64_t quarantine_ttl_seconds) {
  return std::unique_ptr<Pool>(new Pool(std::max<std::int64_t>(max_working_accounts, 1),
                                        std::move(quarantine_store),
                                        std::max<std::int64_t>(quarantine_ttl_seconds, 1)));
}

py::Tuple Pool::records(const std::vector<Member>& members) {
  return py::Tuple::of(py::List::from(members, &Member::record));
}

bool Pool::is_unavailable(const AttemptKey& attempt) {
  const auto cooldown = cooldown_until_.find(attempt);
  if (cooldown != cooldown_until_.end() && cooldown->second <= py::monotonic()) {
    cooldown_until_.erase(cooldown);
    unavailable_.erase(attempt);
  }
  return unavailable_.contains(attempt);
}

void Pool::release_expired_cooldowns() {
  const double now = py::monotonic();
  std::erase_if(cooldown_until_, [&](const auto& entry) {
    if (entry.second > now) return false;
    unavailable_.erase(entry.first);
    return true;
  });
}

// The store's answer replaces the previous one; exclusions held only here stay.
void Pool::reload_persisted_quarantines() {
  if (quarantine_store_.is_none()) return;
  const py::Object listed = quarantine_store_.call("list_active_account_quarantines");
  std::set<AttemptKey> active;
  for (const py::Object& pair : py::each(listed)) active.insert(read_attempt_key(pair));
  for (const AttemptKey& attempt : persisted_) unavailable_.erase(attempt);
  unavailable_.insert(active.begin(), active.end());
  persisted_ = std::move(active);
}

std::vector<Member> Pool::prepare(const py::Object& accounts) {
  reload_persisted_quarantines();
  std::vector<Member> prepared;
  for (Member& member : deduplicate(accounts)) {
    if (!is_unavailable(member.attempt)) prepared.push_back(std::move(member));
  }
  account_order_.clear();
  for (std::size_t position = 0; position < prepared.size(); ++position) {
    account_order_.emplace(prepared[position].key(), position);
  }
  // One account stays back as cold standby whenever there are two or more.
  const auto available = static_cast<std::int64_t>(prepared.size());
  target_working_count_ =
      available == 0 ? 0
                     : std::min(std::max<std::int64_t>(available - 1, 1), max_working_accounts_);
  return prepared;
}

void Pool::load(py::Object accounts) {
  std::vector<Member> prepared = prepare(accounts);
  const auto split = prepared.begin() + target_working_count_;
  working_.assign(prepared.begin(), split);
  standby_.assign(split, prepared.end());
}

// Working accounts stay working, in their order and with their new records; the rest of the list
// becomes the standby set, in source order. Filling the working set is not done here.
void Pool::refresh(py::Object accounts) {
  std::vector<Member> prepared = prepare(accounts);
  std::map<py::Str, const Member*> listed;
  for (const Member& member : prepared) listed.emplace(member.key(), &member);

  std::vector<Member> working;
  std::set<py::Str> working_keys;
  for (const Member& current : working_) {
    const auto found = listed.find(current.key());
    if (found == listed.end()) continue;
    if (std::cmp_greater_equal(working.size(), target_working_count_)) break;
    working.push_back(*found->second);
    working_keys.insert(current.key());
  }
  std::vector<Member> standby;
  for (const Member& member : prepared) {
    if (!working_keys.contains(member.key())) standby.push_back(member);
  }
  working_ = std::move(working);
  standby_ = std::move(standby);
}

void Pool::drop_account(const py::Str& key) {
  const auto same_account = [&](const Member& member) { return member.key() == key; };
  std::erase_if(working_, same_account);
  std::erase_if(standby_, same_account);
}

std::size_t Pool::source_position(const Member& member) const {
  const auto found = account_order_.find(member.key());
  return found == account_order_.end() ? account_order_.size() : found->second;
}

}  // namespace kelvra::marvost
