#include "credentials.h"
#include "extension/clock.h"
#include "extension/logger.h"
#include "outside.h"
#include "redaction.h"
#include "scheduler.h"
#include "times.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import get_running_loop{"asyncio", "get_running_loop"};
constexpr py::Import asyncio_wait{"asyncio", "wait"};
constexpr py::Import EmptyContext{"contextvars", "Context"};
constexpr py::Import ensure_future{"asyncio", "ensure_future"};

// Waits at most `seconds` for the tasks; returns those still pending. A task that ignores its
// cancellation is left to end on its own.
py::Task<py::Object> wait_at_most(py::List tasks, double seconds) {
  const py::Object waiting = asyncio_wait(tasks, py::arg("timeout") = seconds);
  const py::Object waited = co_await waiting;
  co_return waited.item(1);
}

// Reads what a finished task raised, so the loop does not report it as never retrieved.
void retrieve_outcome(const py::Object& task) {
  if (finished(task) && !task.call("cancelled").truthy()) task.call("exception");
}

void log_heartbeat_failure(const py::Error& error) {
  py::log::error("卖家精灵调度器心跳发布失败，下一轮继续重试", py::arg("exc_info") = error);
}

}  // namespace

py::Object Scheduler::create_background_task(py::Task<void> coroutine, const char* name) {
  const py::Object loop = get_running_loop();
  const py::Object running_coroutine = py::coroutine(std::move(coroutine), py::Str(name), self());
  return loop.call("create_task", running_coroutine, py::arg("context") = EmptyContext());
}

py::Task<void> Scheduler::start() {
  const LockHeld held = co_await hold(start_lock_);
  if (running(runner_task_)) co_return;
  stop_requested_ = false;
  publish_runtime_heartbeat("starting");
  store.call("recover_expired_running_tasks");
  if (!legacy_single_account_mode_) {
    fail_queued_tasks_with_invalid_auth();
    initialize_marvost();
    start_generic_workers();
    if (!running(listing_worker_task_)) start_listing_worker();
  }
  runner_task_ = create_supervisor();
  // The heartbeat comes first, so a failed publication cannot leave the tasks without leases.
  if (!running(heartbeat_task_)) {
    heartbeat_task_ = create_background_task(run_execution_heartbeat(),
                                             "ZevuvuDpriteTiberon._run_execution_heartbeat");
  }
  publish_runtime_heartbeat("running");
}

py::Task<void> Scheduler::close() {
  const LockHeld held = co_await hold(start_lock_);
  stop_requested_ = true;
  py::List tasks;
  if (running(runner_task_)) tasks.append(runner_task_);
  if (running(heartbeat_task_)) tasks.append(heartbeat_task_);
  for (const Slot& slot : slots_) {
    if (running(slot.task)) tasks.append(slot.task);
  }
  if (running(listing_worker_task_)) tasks.append(listing_worker_task_);
  for (const py::Object& task : user_binding_tasks_) {
    if (running(task)) tasks.append(task);
  }
  for (const py::Object& task : tasks) task.call("cancel");
  if (!tasks.empty()) {
    const py::Object pending = co_await wait_at_most(tasks, shutdown_timeout_seconds);
    if (pending.size() > 0) py::log::warning("卖家精灵调度器关闭等待超时，强制释放任务租约");
    for (const py::Object& task : tasks) retrieve_outcome(task);
  }
  active_attempts_.clear();
  consumer_errors_.clear();
  store.call("release_running_tasks", py::arg("execution_owner") = session_owner_id_);
  store.call("mark_runtime_stopped", py::arg("execution_owner") = session_owner_id_);

  const py::Object worker = py::import_module(BROWSER_ROUTE_WORKER);
  const py::Object closing = worker.attr("close_all_browser_route_workers")(
      py::arg("settings") = settings, py::arg("reason") = "scheduler_close",
      py::arg("state_listener") = self().attr("_record_browser_session_state_change"),
      py::arg("owner_id") = session_owner_id_);
  const py::Object closing_task = ensure_future(closing);
  const py::List closes{closing_task};
  const py::Object still_closing = co_await wait_at_most(closes, shutdown_timeout_seconds);
  if (still_closing.size() > 0) {
    closing_task.call("cancel");
    py::log::warning("卖家精灵 browser 会话关闭等待超时");
  } else {
    closing_task.call("result");
  }
  runner_task_ = py::None;
  heartbeat_task_ = py::None;
  slots_.clear();
  listing_worker_task_ = py::None;
  listing_worker_account_key_ = std::nullopt;
  user_binding_tasks_.clear();
}

// A supervisor that cannot be restarted must not cost the running tasks their leases, so the
// renewal is guarded apart from the restart.
py::Task<void> Scheduler::run_execution_heartbeat() {
  while (!stop_requested_) {
    const auto restart = co_await py::caught(restart_consumer_if_needed());
    if (!restart.ok()) log_heartbeat_failure(restart.error());
    const auto cycle = py::caught([&] { renew_leases_and_publish(); });
    if (!cycle.ok()) log_heartbeat_failure(cycle.error());
    co_await sleep(task_heartbeat_seconds);
  }
}

void Scheduler::renew_leases_and_publish() {
  py::List attempts;
  for (const auto& [job_id, attempt] : active_attempts_) attempts.append(attempt.to_dict());
  store.call("renew_active_execution_leases", py::arg("execution_owner") = session_owner_id_,
             py::arg("attempts") = attempts, py::arg("lease_seconds") = task_lease_seconds);
  store.call("recover_expired_running_tasks");
  publish_runtime_heartbeat("running");
}

py::Task<bool> Scheduler::restart_consumer_if_needed() {
  const LockHeld held = co_await hold(start_lock_);
  if (stop_requested_ || runner_task_.is_none() || !finished(runner_task_)) co_return false;
  py::Str label = "UnexpectedExit";
  if (runner_task_.call("cancelled").truthy()) {
    label = "CancelledError";
  } else if (const py::Object error = runner_task_.call("exception"); !error.is_none()) {
    label = error.type_name();
  }
  py::log::error("卖家精灵消费监督任务意外结束，正在自动恢复：error=%s", label);
  runner_task_ = create_supervisor();
  co_return true;
}

void Scheduler::publish_runtime_heartbeat(const py::Str& lifecycle_state) {
  std::set<py::Str> busy;
  for (const py::Object& key :
       py::each(store.call("running_account_keys", py::arg("queue_scope") = QUEUE_SCOPE))) {
    busy.insert(key.str());
  }
  for (const auto& [job_id, attempt] : active_attempts_) {
    if (!attempt.account_key.empty()) busy.insert(attempt.account_key);
  }
  std::int64_t generic_capacity = 0;
  for (const Slot& slot : slots_) {
    const py::Str key = account_key_of(slot.account);
    if (running(slot.task) && !busy.contains(key)) ++generic_capacity;
  }
  const bool listing_alive = running(listing_worker_task_);
  const bool listing_idle =
      listing_alive && listing_worker_account_key_ && !busy.contains(*listing_worker_account_key_);
  const std::int64_t listing_capacity = listing_idle ? 1 : 0;
  store.call("publish_runtime_heartbeat", py::arg("execution_owner") = session_owner_id_,
             py::arg("lifecycle_state") = lifecycle_state,
             py::arg("generic_workers_alive") = generic_worker_count(),
             py::arg("listing_worker_alive") = listing_alive ? 1 : 0,
             py::arg("generic_available_capacity") = generic_capacity,
             py::arg("listing_available_capacity") = listing_capacity,
             py::arg("available_capacity") = generic_capacity + listing_capacity,
             py::arg("standby_capacity") = standby_account_count(),
             py::arg("last_claim_at") = last_claim_at_,
             py::arg("last_progress_at") = last_progress_at_);
}

// Queued tasks whose credentials cannot be used any more fail at once, with the reason.
void Scheduler::fail_queued_tasks_with_invalid_auth() {
  const py::Object queued =
      store.call("list_tasks", py::arg("state") = "queued", py::arg("limit") = 500);
  for (const py::Object& task : py::each(queued)) {
    const py::Str job_id = task.get("job_id").str();
    bool mcp_run = false;
    const auto checked = py::caught([&] {
      const py::Dict context = store.call("get_task_context", job_id).as<py::Dict>();
      py::Str expected = context.get("expected_user_email").text();
      mcp_run = has_mcp_run(job_id, !expected.empty());
      if (expected.empty() && mcp_run) {
        expected = store.call("get_mcp_run", job_id).get("user_email").text();
      }
      resolve_task_auth(context, held_runtime_auth(job_id), !expected.empty() || mcp_run, expected);
      const py::Object scope = context.get("credential_scope");
      if (!account_credential_scope_ && scope.truthy()) {
        account_credential_scope_ = scope.str();
        account_expected_user_email_ = expected;
      }
    });
    if (checked.ok()) continue;
    const py::Object payload = error_payload(checked.error());
    const bool failed = store
                            .call("fail_queued_task", py::arg("job_id") = job_id,
                                  py::arg("error_payload") = payload)
                            .truthy();
    if (failed && mcp_run) store.call("finish_mcp_run_failed", job_id, payload);
    runtime_auth_.erase(job_id);
  }
}

void Scheduler::initialize_marvost() {
  if (!public_marvost_needed()) {
    last_account_refresh_at_ = py::monotonic();
    return;
  }
  py::Object accounts = py::List();
  const auto listed =
      py::caught([&] { return ensure_account_provider(true).call("list_accounts"); });
  if (listed.ok()) {
    accounts = listed.value();
  } else if (listed.error().is(ZevuvuDpriteAccountSourceUnavailableError,
                               ZevuvuDpriteNoEligibleAccountError)) {
    event_recorder_.call("record_account_fetch_failure", py::arg("error") = listed.error(),
                         py::arg("next_action") = "fail_queued_shared_pool_tasks");
    fail_queued_shared_pool_tasks(listed.error().value());
  } else {
    event_recorder_.call("record_account_fetch_failure", py::arg("error") = listed.error(),
                         py::arg("next_action") = "keep_queued_until_next_ttl_refresh");
  }
  marvost_.call("load", accounts);
  last_account_refresh_at_ = py::monotonic();
}

}  // namespace kelvra::tiberon
