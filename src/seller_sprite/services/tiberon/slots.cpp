#include "extension/clock.h"
#include "extension/logger.h"
#include "outside.h"
#include "redaction.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

double at_least_one_second(const py::Object& seconds) {
  const double value = seconds.to_double();
  return value > 1.0 ? value : 1.0;
}

}  // namespace

void Scheduler::start_generic_workers() {
  std::set<py::Str> served;
  for (const Slot& slot : slots_) {
    if (running(slot.task)) served.insert(account_key_of(slot.account));
  }
  for (const py::Object& account : py::each(marvost_.attr("working_accounts"))) {
    if (served.contains(account_key_of(account))) continue;
    const py::Str worker_key = "seller-sprite-slot-" + py::Object(next_worker_slot_number_).str();
    ++next_worker_slot_number_;
    slots_.push_back(Slot{worker_key, py::None, account});
    const py::Object task = create_background_task(run_generic_worker(worker_key, account),
                                                   "ZevuvuDpriteTiberon._run_generic_worker");
    if (Slot* started = slot(worker_key)) started->task = task;
  }
}

// Forgets finished slots, logging one that raised with its message redacted.
void Scheduler::remove_finished_generic_workers() {
  std::vector<Slot> ended;
  std::erase_if(slots_, [&](const Slot& slot) {
    if (!slot.task.is_none() && !finished(slot.task)) return false;
    ended.push_back(slot);
    return true;
  });
  for (const Slot& slot : ended) {
    consumer_errors_.erase(slot.worker_key);
    if (slot.task.is_none() || slot.task.call("cancelled").truthy()) continue;
    const py::Object error = slot.task.call("exception");
    if (error.is_none()) continue;
    const py::Object payload = error_payload(error);
    const py::Str message = logged_message(payload.get("message").text());
    const py::Str code = payload.get("code").text().or_text(error.type_name());
    py::log::error(
        "卖家精灵账号工作槽异常退出：worker_key=%s error_type=%s error_code=%s error_message=%s",
        slot.worker_key, error.type_name(), code, message);
  }
}

bool Scheduler::public_marvost_needed() const {
  if (account_provider_injected_) return true;
  if (marvost_.attr("working_accounts").size() > 0) return true;
  if (marvost_.attr("standby_accounts").size() > 0) return true;
  return store.call("list_queued_shared_pool_job_ids").size() > 0;
}

py::Task<void> Scheduler::run_pool_supervisor() {
  while (!stop_requested_) {
    const auto pass = co_await py::caught(supervise_once());
    if (!pass.ok()) {
      const bool first_failure = consumer_errors_.insert("supervisor").second;
      if (first_failure) {
        py::log::error("卖家精灵消费监督循环异常，短暂等待后继续维护",
                       py::arg("exc_info") = pass.error());
      }
    }
    co_await sleep(poll_interval_seconds);
  }
}

py::Task<void> Scheduler::supervise_once() {
  prune_runtime_auth();
  remove_finished_generic_workers();
  start_generic_workers();
  if (!running(listing_worker_task_)) start_listing_worker();
  remove_finished_user_binding_tasks();
  start_user_binding_tasks();
  const double now = py::monotonic();
  double interval = at_least_one_second(settings.attr("account_cache_ttl_seconds"));
  // While accounts cool down, and until one refresh has run after the last cooldown ended, the
  // pool is read at the shorter browser cooldown, so a recovered account comes back soon.
  const bool cooling = marvost_.attr("has_temporary_unavailable_accounts").truthy();
  if (cooling) cooldown_refresh_pending_ = true;
  if (cooldown_refresh_pending_) {
    interval = std::min(interval, at_least_one_second(settings.attr("browser_cooldown_seconds")));
  }
  // 0.0 means "refresh now", also on a host whose monotonic clock has only just started.
  const bool refresh_due =
      last_account_refresh_at_ == 0.0 || now - last_account_refresh_at_ >= interval;
  if (refresh_due) {
    if (public_marvost_needed()) {
      co_await refresh_marvost();
    } else {
      last_account_refresh_at_ = now;
    }
    if (!cooling) cooldown_refresh_pending_ = false;
  }
  if (now - last_session_reap_at_ >= session_reap_interval_seconds) {
    co_await reap_browser_sessions();
  }
  consumer_errors_.erase("supervisor");
}

py::Task<void> Scheduler::refresh_marvost() {
  const auto listed = py::caught([&] {
    return ensure_account_provider(true).call("list_accounts", py::arg("refresh") = true);
  });
  if (!listed.ok()) {
    const bool unusable = listed.error().is(ZevuvuDpriteAccountSourceUnavailableError,
                                            ZevuvuDpriteNoEligibleAccountError);
    event_recorder_.call("record_account_fetch_failure", py::arg("error") = listed.error(),
                         py::arg("next_action") = unusable ? "fail_queued_shared_pool_tasks"
                                                           : "keep_queued_until_next_ttl_refresh");
    if (unusable) fail_queued_shared_pool_tasks(listed.error().value());
    last_account_refresh_at_ = py::monotonic();
    co_return;
  }
  last_account_refresh_at_ = py::monotonic();
  {
    const LockHeld held = co_await hold(pool_lock_);
    marvost_.call("refresh", listed.value());
    marvost_.call("activate_standby_until_target");
    start_generic_workers();
  }
  if (!running(listing_worker_task_)) start_listing_worker();
}

py::Task<void> Scheduler::run_generic_worker(py::Str worker_key, py::Object account) {
  py::Object current = account;
  while (!stop_requested_) {
    // The pool's record of the account carries the password of its latest refresh.
    const py::Object adopted = working_record(current);
    if (adopted.is_none()) {
      co_await close_account_session(current, py::Str("account_removed_or_rebalanced"));
      co_return;
    }
    current = adopted;
    const py::Str account_key = account_key_of(current);
    const auto claim = py::caught([&] {
      return store.call(
          "claim_next_generic_for_account", py::arg("queue_scope") = QUEUE_SCOPE,
          py::arg("account_key") = account_key, py::arg("assigned_account") = current.attr("name"),
          py::arg("worker_key") = worker_key, py::arg("execution_owner") = session_owner_id_,
          py::arg("lease_seconds") = task_lease_seconds);
    });
    if (!claim.ok()) {
      if (consumer_errors_.insert(worker_key).second) {
        py::log::error("卖家精灵账号工作槽领取异常，短暂等待后继续消费：worker_key=%s", worker_key,
                       py::arg("exc_info") = claim.error());
      }
      co_await sleep(poll_interval_seconds);
      continue;
    }
    consumer_errors_.erase(worker_key);
    if (claim.value().is_none()) {
      co_await sleep(poll_interval_seconds);
      continue;
    }
    const py::Dict claimed = claim.value().as<py::Dict>();
    const py::Str attempt_id = track_attempt(claimed, py::Str("from_task"), std::nullopt);
    const py::Str job_id = claimed.get("job_id").str();
    auto outcome = co_await py::caught(
        run_job_then_reap(claimed, current, worker_key, attempt_id, job_id), py::BaseException);
    untrack_attempt(job_id, attempt_id);
    const py::Object next = std::move(outcome).take();
    if (next.is_none()) co_return;
    current = next;
    const auto deadline = account_retry_after_.find(account_key_of(current));
    double delay = 0.0;
    if (deadline != account_retry_after_.end()) {
      delay = deadline->second - py::monotonic();
      account_retry_after_.erase(deadline);
    }
    if (delay > 0) co_await sleep(delay);
    if (Slot* serving = slot(worker_key)) serving->account = current;
  }
}

py::Task<py::Object> Scheduler::run_job_then_reap(py::Dict claimed, py::Object account,
                                                  py::Str worker_key, py::Str attempt_id,
                                                  py::Str job_id) {
  const py::Object next = co_await run_generic_job(claimed, account, worker_key, attempt_id);
  co_await safe_reap_browser_sessions(py::Str("generic"), job_id);
  co_return next;
}

}  // namespace kelvra::tiberon
