// The scheduler: one object per event loop and queue database. It owns the account pool, one work
// slot per working account, the execution heartbeat that renews the leases of what it runs, and
// the failover of a task to an untried standby account.
//
// Everything runs on one event loop, so no field needs a thread lock; `pool_lock_` keeps the
// pool's membership changes apart while a holder is suspended, and `start_lock_` serialises start,
// close and the restart of a dead supervisor. The store's calls are synchronous. What a task
// writes when it ends is a compare-and-set of the queue store on its account key and assignment
// generation, so an attempt that lost its task changes nothing.
#pragma once

#include <map>

#include "extension/py.h"

namespace kelvra::tiberon {

// One attempt this scheduler is executing; the heartbeat renews exactly these leases.
struct Attempt {
  py::Str job_id;
  py::Str account_key;
  std::int64_t generation;
  py::Object capacity_kind;  // text, or None for a dedicated-account attempt
  py::Str attempt_id;

  py::Dict to_dict() const;
  void traverse(py::Visitor& visit) const { visit(capacity_kind); }
};

// One work slot: its consumer task and the account it works for now.
struct Slot {
  py::Str worker_key;
  py::Object task;
  py::Object account;

  void traverse(py::Visitor& visit) const { visit(task, account); }
};

class Scheduler : public py::Instance {
 public:
  static std::unique_ptr<Scheduler> create(
      py::Object store, py::Object settings, py::Object account_provider,
      py::Object account_binding_store, py::Object manager_factory, py::Object collection_submitter,
      bool auto_start, double poll_interval_seconds, double session_reap_interval_seconds);

  // Public fields.
  py::Object store;
  py::Object settings;
  py::Object account_provider;
  py::Object account_binding_store;
  py::Object collection_submitter;
  bool auto_start = true;
  double poll_interval_seconds = 0.05;
  double session_reap_interval_seconds = 60.0;
  double task_lease_seconds = 60.0;
  double task_heartbeat_seconds = 30.0;
  double shutdown_timeout_seconds = 10.0;

  py::Object manager_factory() const;
  void set_manager_factory(py::Object factory) { manager_factory_ = std::move(factory); }
  std::int64_t generic_worker_count() const;
  std::int64_t standby_account_count() const;
  py::Object marvost() const { return marvost_; }
  py::Str session_owner_id() const { return session_owner_id_; }
  bool legacy_single_account_mode() const { return legacy_single_account_mode_; }
  bool account_provider_injected() const { return account_provider_injected_; }
  py::Dict active_attempts() const;
  py::Set consumer_errors() const;

  // Intake and bookkeeping (intake.cpp).
  py::Task<py::Dict> enqueue(py::Object request, std::optional<py::Str> mcp_user_email,
                             std::optional<py::Str> credential_scope,
                             std::optional<py::Str> session_id, std::optional<py::Str> jwt,
                             std::optional<py::Str> expected_user_email, py::Str account_route,
                             std::optional<py::Str> requested_account_id,
                             std::optional<py::Str> requested_account_key);
  py::Object normalize_request(const py::Object& request) const;
  py::Path build_root_dir(const py::Object& request) const;
  bool has_mcp_run(const py::Str& job_id, bool fail_closed) const;
  std::optional<py::Tuple> held_runtime_auth(const py::Str& job_id) const;
  void prune_runtime_auth();
  py::Object ensure_account_provider(bool refresh_auth);
  py::Dict job_status(py::Str job_id) const;

  // Start, close and the heartbeats (lifecycle.cpp).
  py::Task<void> start();
  py::Task<void> close();
  py::Object create_background_task(py::Task<void> coroutine, const char* name);
  void publish_runtime_heartbeat(const py::Str& lifecycle_state);
  py::Dict runtime_health() const;

  // Attempt tracking (attempts.cpp).
  py::Str track_attempt(const py::Dict& claimed, const py::Object& capacity_kind,
                        std::optional<py::Str> attempt_id);
  bool refresh_tracked_attempt(const py::Dict& claimed, const py::Str& attempt_id);
  bool untrack_attempt(const py::Str& job_id, const py::Str& attempt_id);
  bool report_task_progress(const py::Str& job_id, const py::Str& account_key,
                            std::int64_t assignment_generation, const py::Str& stage,
                            const py::Object& metadata);

  // Executor hooks and browser sessions (hooks.cpp).
  py::Object default_manager_factory(py::Object settings, py::Object account_provider,
                                     py::Object jwt, py::Object session_id) const;
  void configure_manager_progress(const py::Object& manager, const py::Str& job_id,
                                  const py::Str& account_key, std::int64_t generation);
  void configure_listing_analysis_resume(const py::Object& manager, const py::Str& job_id,
                                         std::optional<std::int64_t> assignment_generation);
  py::Task<py::Object> run_manager_with_session_reservation(py::Object manager, py::Object request,
                                                            py::Object account);
  py::Task<py::Object> run_manager_with_timeout(py::Object manager, py::Object request);
  void record_browser_session_state_change(py::Object account, py::Dict payload) const;
  py::Task<void> close_account_session(py::Object account, py::Object reason);
  py::Task<void> reap_browser_sessions();
  py::Task<void> safe_reap_browser_sessions(py::Str source, py::Str job_id);

  // Results (results.cpp).
  py::Object build_mcp_export_payload(const py::Object& request, const py::Object& result) const;
  void submit_collection_result(const py::Object& request, const py::Object& result) const;

  void traverse(py::Visitor& visit) const override;

 private:
  friend struct SchedulerAccess;

  // Work slots and the pool supervisor (slots.cpp).
  void start_generic_workers();
  void remove_finished_generic_workers();
  bool public_marvost_needed() const;
  py::Task<void> run_pool_supervisor();
  py::Task<void> refresh_marvost();
  py::Task<void> supervise_once();
  py::Task<void> run_generic_worker(py::Str worker_key, py::Object account);
  Slot* slot(const py::Str& worker_key);
  py::Task<py::Object> run_job_then_reap(py::Dict claimed, py::Object account, py::Str worker_key,
                                         py::Str attempt_id, py::Str job_id);

  // Generic job execution and failover (execution.cpp, failover.cpp).
  py::Task<py::Object> run_generic_job(py::Dict claimed, py::Object account, py::Str worker_key,
                                       py::Str attempt_id);
  py::Tuple resolve_job_credentials(const py::Str& job_id, bool& mcp_run);
  bool commit_success(const py::Str& job_id, const py::Str& account_key, std::int64_t generation,
                      const py::Object& request, const py::Object& result, bool mcp_run);
  py::Task<py::Object> select_replacement_account(py::Object attempted, py::Object excluded);
  py::Task<void> mark_account_unavailable(py::Object account, py::Object error);
  py::Task<py::Object> finish_terminal_account_auth_failure(py::Object account, py::Object error);
  void fail_queued_shared_pool_tasks(const py::Object& error);
  bool is_working_account(const py::Object& account) const;
  py::Object working_record(const py::Object& account) const;
  bool fail_generic_job(const py::Str& job_id, const py::Str& account_key, std::int64_t generation,
                        const py::Object& error, bool has_mcp_run);
  double cooldown_seconds() const;

  // One task on the paths without failover (single_run.cpp), and their consumers (listing.cpp).
  py::Task<void> run_one(py::Str job_id, py::Object account, bool close_account_on_auth_failure,
                         std::optional<py::Str> execution_account_key,
                         std::optional<std::int64_t> assignment_generation);
  py::Task<py::Object> run_chosen_manager(py::Object manager, py::Object request,
                                          py::Object account);
  void finish_single_run(const py::Str& job_id, const py::Object& request, const py::Object& result,
                         bool mcp_run, bool guarded,
                         const std::optional<py::Str>& execution_account_key,
                         const std::optional<std::int64_t>& assignment_generation);
  void start_listing_worker();
  py::Object listing_account();
  py::Task<void> run_listing_worker();
  py::Task<void> run_listing_job(py::Dict claimed, py::Object account);
  void remove_finished_user_binding_tasks();
  void start_user_binding_tasks();
  void fail_queued_user_binding_task(const py::Str& job_id, const char* reason);
  py::Tuple resolve_user_binding_account(const py::Object& candidate);
  py::Object ensure_account_binding_store();
  py::Task<void> run_user_binding_task(py::Dict claimed, py::Object account, py::Str attempt_id);
  py::Task<void> run_dedicated_job(py::Dict claimed, py::Object account);
  py::Task<void> run_loop();
  py::Task<void> run_legacy_job(py::Dict claimed);
  py::Task<void> consume_once();
  py::Object create_supervisor();

  // Start-up and heartbeats (lifecycle.cpp).
  void fail_queued_tasks_with_invalid_auth();
  void initialize_marvost();
  py::Task<void> run_execution_heartbeat();
  py::Task<bool> restart_consumer_if_needed();
  void renew_leases_and_publish();

  py::Object manager_factory_;
  bool account_provider_injected_ = false;
  std::map<py::Str, py::Tuple> runtime_auth_;
  std::optional<py::Str> account_credential_scope_;
  std::optional<py::Str> account_expected_user_email_;
  py::Object runner_task_;
  py::Object heartbeat_task_;
  std::vector<Slot> slots_;
  py::Object listing_worker_task_;
  std::vector<py::Object> user_binding_tasks_;
  std::optional<py::Str> listing_worker_account_key_;
  py::Object marvost_;
  py::Object pool_lock_;
  py::Object event_recorder_;
  py::Str session_owner_id_;
  std::map<py::Str, Attempt> active_attempts_;
  std::optional<py::Str> last_claim_at_;
  std::optional<py::Str> last_progress_at_;
  std::int64_t next_worker_slot_number_ = 1;
  std::map<py::Str, double> account_retry_after_;
  double last_account_refresh_at_ = 0.0;
  bool cooldown_refresh_pending_ = false;
  double last_session_reap_at_ = 0.0;
  std::set<py::Str> consumer_errors_;
  py::Object start_lock_;
  bool stop_requested_ = false;
  bool legacy_single_account_mode_ = false;
};

// True when a background task has finished: returned, raised or been cancelled.
bool finished(const py::Object& task);
bool running(const py::Object& task);

// An asyncio.Lock held for a scope; acquire it with `co_await hold(lock)`.
class LockHeld {
 public:
  explicit LockHeld(py::Object lock) : lock_(std::move(lock)) {}
  LockHeld(LockHeld&& other) noexcept : lock_(std::exchange(other.lock_, py::Object())) {}
  LockHeld(const LockHeld&) = delete;
  ~LockHeld();

 private:
  py::Object lock_;
};
py::Task<LockHeld> hold(py::Object lock);
py::Task<void> sleep(double seconds);

// The account name of the legacy loop: the configured one, else the default worker key.
py::Str assigned_account_name(const py::Str& account_name);

// A cut error text for log fields.
py::Str cut(const py::Str& text, std::size_t length);
// An error text as a log field: credentials redacted, then cut to 500 characters.
py::Str logged_message(const py::Str& text);
py::Str error_code_of(const py::Object& error);

}  // namespace kelvra::tiberon
