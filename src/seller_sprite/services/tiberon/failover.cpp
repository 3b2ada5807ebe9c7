#include "extension/clock.h"
#include "extension/logger.h"
#include "failures.h"
#include "outside.h"
#include "redaction.h"
#include "scheduler.h"

namespace kelvra::tiberon {

// Reads the account source again, then takes the first untried standby account into work. A
// source that cannot be read still leaves the standby accounts the pool holds.
py::Task<py::Object> Scheduler::select_replacement_account(py::Object attempted,
                                                           py::Object excluded) {
  const LockHeld held = co_await hold(pool_lock_);
  bool source_unavailable = false;
  bool no_eligible_account = false;
  const auto listed = py::caught([&] {
    return ensure_account_provider(true).call("list_accounts", py::arg("refresh") = true);
  });
  py::Object refreshed = py::List();
  if (listed.ok()) {
    refreshed = listed.value();
  } else {
    if (listed.error().is(ZevuvuDpriteNoEligibleAccountError)) {
      no_eligible_account = true;
    } else {
      source_unavailable = true;
    }
    event_recorder_.call("record_account_fetch_failure", py::arg("error") = listed.error(),
                         py::arg("next_action") = "try_cached_standby");
  }
  if (refreshed.size() > 0) {
    marvost_.call("refresh", refreshed);
  } else if (!source_unavailable) {
    no_eligible_account = true;
  }
  py::Set exclusion = py::Set::of(attempted);
  exclusion.call("update", excluded);
  const py::Object account =
      marvost_.call("take_standby", py::arg("attempted_accounts") = exclusion);
  const bool all_attempted = marvost_.call("all_accounts_attempted", attempted).truthy();
  co_return ReplacementSelection(account, py::arg("source_unavailable") = source_unavailable,
                                 py::arg("no_eligible_account") = no_eligible_account,
                                 py::arg("all_accounts_attempted") = all_attempted);
}

double Scheduler::cooldown_seconds() const {
  return std::max(settings.attr("browser_cooldown_seconds").to_double(), poll_interval_seconds);
}

// Only a rejection that Seller Sprite confirmed quarantines the credential for every process;
// any other failure cools the account down here.
py::Task<void> Scheduler::mark_account_unavailable(py::Object account, py::Object error) {
  const LockHeld held = co_await hold(pool_lock_);
  const bool persist = is_confirmed_credential_rejection(error);
  const py::Object cooldown = persist ? py::Object() : py::Object(cooldown_seconds());
  marvost_.call("mark_unavailable", account, py::arg("persist_quarantine") = persist,
                py::arg("temporary_cooldown_seconds") = cooldown);
  if (!persist) last_account_refresh_at_ = py::monotonic();
  py::log::warning(
      "卖家精灵账号已移出当前工作池：account_key=%s persist_quarantine=%s error_code=%s "
      "working=%d standby=%d",
      cut(account_key_of(account), 12), persist ? "True" : "False", error_code_of(error),
      marvost_.attr("working_accounts").size(), marvost_.attr("standby_accounts").size());
}

py::Task<py::Object> Scheduler::finish_terminal_account_auth_failure(py::Object account,
                                                                     py::Object error) {
  const bool confirmed = is_confirmed_credential_rejection(error);
  if (confirmed) co_await mark_account_unavailable(account, error);
  co_await close_account_session(account, ACCOUNT_FAILURE_REASON_AUTHENTICATION.get());
  if (confirmed) co_return py::None;
  const double cooldown = cooldown_seconds();
  const py::Str key = account_key_of(account);
  py::log::warning(
      "卖家精灵账号登录失败尚未被远端明确拒绝，保留最后工作槽并冷却：account_key=%s "
      "cooldown_seconds=%.2f",
      cut(key, 12), cooldown);
  account_retry_after_.insert_or_assign(key, py::monotonic() + cooldown);
  co_return account;
}

void Scheduler::fail_queued_shared_pool_tasks(const py::Object& error) {
  const py::Object payload = error_payload(error);
  for (const py::Object& job : py::each(store.call("list_queued_shared_pool_job_ids"))) {
    const py::Str job_id = job.str();
    const bool mcp_run = has_mcp_run(job_id, false);
    const bool failed = store
                            .call("fail_queued_task", py::arg("job_id") = job_id,
                                  py::arg("error_payload") = payload)
                            .truthy();
    if (!failed) continue;
    if (mcp_run) store.call("finish_mcp_run_failed", job_id, payload);
    runtime_auth_.erase(job_id);
  }
}

bool Scheduler::is_working_account(const py::Object& account) const {
  return !working_record(account).is_none();
}

// The pool's working record of the account's key, which carries the password of the last refresh.
py::Object Scheduler::working_record(const py::Object& account) const {
  const py::Str key = account_key_of(account);
  for (const py::Object& working : py::each(marvost_.attr("working_accounts"))) {
    if (account_key_of(working) == key) return working;
  }
  return py::None;
}

bool Scheduler::fail_generic_job(const py::Str& job_id, const py::Str& account_key,
                                 std::int64_t generation, const py::Object& error,
                                 bool has_mcp_run) {
  const py::Object payload = error_payload(error);
  return store
      .call("fail_task_and_mcp_run_if_current", py::arg("job_id") = job_id,
            py::arg("account_key") = account_key, py::arg("assignment_generation") = generation,
            py::arg("error_payload") = payload, py::arg("update_mcp_run") = has_mcp_run)
      .truthy();
}

}  // namespace kelvra::tiberon
