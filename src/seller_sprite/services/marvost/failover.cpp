#include "pool.h"

namespace kelvra::marvost {

std::optional<Member> Pool::take_standby(const std::set<AttemptKey>& attempted) {
  for (auto candidate = standby_.begin(); candidate != standby_.end(); ++candidate) {
    if (attempted.contains(candidate->attempt) || is_unavailable(candidate->attempt)) continue;
    Member taken = *candidate;
    standby_.erase(candidate);
    working_.push_back(taken);
    return taken;
  }
  return std::nullopt;
}

py::Object Pool::take_standby(py::Object attempted_accounts) {
  const std::optional<Member> taken = take_standby(attempt_keys(attempted_accounts));
  return taken ? taken->record : py::Object();
}

// Back to the standby set at its source position, unless its credential is excluded or the
// account is already waiting there.
void Pool::defer_working_account(py::Object account) {
  Member member(account);
  std::erase_if(working_, [&](const Member& working) { return working.key() == member.key(); });
  if (is_unavailable(member.attempt)) return;
  for (const Member& waiting : standby_) {
    if (waiting.key() == member.key()) return;
  }
  standby_.push_back(std::move(member));
  sort_by(standby_, [&](const Member& waiting) { return source_position(waiting); });
}

py::Tuple Pool::activate_standby_until_target() {
  py::List promoted;
  while (std::cmp_less(working_.size(), target_working_count_)) {
    const std::optional<Member> taken = take_standby(std::set<AttemptKey>());
    if (!taken) break;
    promoted.append(taken->record);
  }
  return py::Tuple::of(promoted);
}

bool Pool::all_accounts_attempted(py::Object attempted_accounts) const {
  const std::set<AttemptKey> attempted = attempt_keys(attempted_accounts);
  if (working_.empty() && standby_.empty()) return false;
  const auto tried = [&](const Member& member) { return attempted.contains(member.attempt); };
  return std::ranges::all_of(working_, tried) && std::ranges::all_of(standby_, tried);
}

}  // namespace kelvra::marvost
