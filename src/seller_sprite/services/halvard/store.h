// The queue store: every Seller Sprite collection task of the system, in one SQLite file that
// schedulers in several processes, the tools and the read-only account monitor share.
//
// It keeps nothing in memory but the path. Each operation opens a connection of its own, every
// change that reads before it writes is one immediate transaction, and the writes of a running
// attempt compare its account key and assignment generation, so a superseded attempt changes
// nothing. A lost compare-and-set is reported by the result, never by an exception.
#pragma once

#include "extension/py.h"
#include "extension/sqlite.h"
#include "schema.h"

namespace kelvra::halvard {

// Who takes a task, and for how long.
struct Claimant {
  py::Str worker_key;
  py::Str assigned_account;
  std::optional<py::Str> account_key;
  std::optional<py::Str> execution_owner;
  double lease_seconds;
};

class Store : public py::Instance {
 public:
  static std::unique_ptr<Store> create(const py::Object& db_path);
  // A file that went away is made again, with the whole layout, by the next operation.
  explicit Store(py::Path db_path) : database_(std::move(db_path), &ensure_schema) {}

  py::Path db_path() const { return database_.path(); }
  sql::Connection connect() const { return database_.connect(); }
  template <class Body>
  auto immediate(Body body) const {
    return database_.immediate(body);
  }
  void traverse(py::Visitor& visit) const override { visit(database_.path()); }

  // The task status dict (status.cpp). A queued task's position counts committed rows only: on
  // `reader` when it is given, which must be outside any transaction, else on a connection of its
  // own.
  py::Dict row_to_status(const sql::Row& row, sql::Connection* reader = nullptr) const;
  py::Dict status_from(sql::Connection& db, const py::Str& job_id) const;
  py::Dict committed_status(sql::Connection& db, const py::Str& job_id) const;
  py::Dict get_status(const py::Str& job_id) const;

  // Enqueueing (enqueue.cpp).
  py::Dict enqueue(py::Object request, py::Str queue_scope, py::Object root_dir,
                   std::optional<py::Str> credential_scope, bool runtime_auth_required,
                   std::optional<py::Str> expected_user_email, py::Str account_route,
                   std::optional<py::Str> requested_account_id,
                   std::optional<py::Str> requested_account_key) const;
  py::Dict enqueue_owned_mcp_run(py::Object request, py::Str queue_scope, py::Object root_dir,
                                 py::Str user_email, std::optional<py::Str> credential_scope,
                                 std::optional<py::Str> expected_user_email, py::Str account_route,
                                 std::optional<py::Str> requested_account_id,
                                 std::optional<py::Str> requested_account_key) const;

  // Claims (claims.cpp).
  py::Object claim_next(py::Str queue_scope, py::Str worker_key, py::Str assigned_account,
                        std::optional<py::Str> account_key, std::optional<py::Str> execution_owner,
                        double lease_seconds) const;
  py::Object claim_next_generic_for_account(py::Str queue_scope, py::Str account_key,
                                            py::Str assigned_account, py::Str worker_key,
                                            std::optional<py::Str> execution_owner,
                                            double lease_seconds) const;
  py::Object claim_next_listing_analysis(py::Str queue_scope, py::Str worker_key,
                                         py::Str assigned_account, py::Str account_key,
                                         std::optional<py::Str> execution_owner,
                                         double lease_seconds) const;
  py::Object next_user_binding_candidate(py::Str queue_scope) const;
  py::Object claim_user_binding_task(py::Str job_id, py::Str account_id, py::Str account_key,
                                     py::Str assigned_account, py::Str worker_key,
                                     py::Int max_active_tasks,
                                     std::optional<py::Str> execution_owner,
                                     double lease_seconds) const;

  // Failover (failover.cpp).
  py::Object reassign_task_for_failover(py::Str job_id, py::Str current_account_key,
                                        std::int64_t current_generation,
                                        py::Str replacement_account_key,
                                        py::Str replacement_account, py::Str worker_key,
                                        py::Str error_code, py::Str retry_reason) const;

  // Terminal writes (terminal.cpp).
  void finish_task(py::Str job_id, py::Str result_path, std::int64_t row_count,
                   std::optional<py::Dict> export_payload) const;
  bool finish_task_if_current(py::Str job_id, py::Str account_key, std::int64_t generation,
                              py::Str result_path, std::int64_t row_count,
                              std::optional<py::Dict> export_payload) const;
  bool finish_task_and_mcp_run_if_current(py::Str job_id, py::Str account_key,
                                          std::int64_t generation, py::Str result_path,
                                          std::int64_t row_count,
                                          std::optional<py::Dict> export_payload,
                                          std::optional<py::Dict> mcp_export_payload) const;
  void fail_task(py::Str job_id, py::Dict error_payload) const;
  bool fail_queued_task(py::Str job_id, py::Dict error_payload) const;
  bool fail_task_if_current(py::Str job_id, py::Str account_key, std::int64_t generation,
                            py::Dict error_payload) const;
  bool fail_task_and_mcp_run_if_current(py::Str job_id, py::Str account_key,
                                        std::int64_t generation, py::Dict error_payload,
                                        bool update_mcp_run) const;
  bool fail_queued_user_binding_task(py::Str job_id, py::Str reason) const;
  std::int64_t fail_queued_user_binding_tasks(py::Str user_email, py::Str reason) const;
  std::int64_t fail_tasks(py::Str state, std::optional<py::List> job_ids,
                          std::optional<py::Str> before, py::Str reason) const;

  // The progress timeline (progress.cpp).
  bool update_task_progress(py::Str job_id, py::Str account_key, std::int64_t generation,
                            py::Str execution_owner, py::Str stage,
                            std::optional<py::Dict> metadata) const;
  py::List list_task_progress_events(py::Str job_id, py::Int limit) const;

  // Leases and re-queues (leases.cpp).
  std::int64_t renew_active_execution_leases(py::Str execution_owner, py::List attempts,
                                             double lease_seconds) const;
  std::int64_t renew_execution_leases(py::Str execution_owner, double lease_seconds) const;
  py::Set running_account_keys(py::Str queue_scope) const;
  std::int64_t recover_expired_running_tasks() const;
  std::int64_t release_running_tasks(py::Str execution_owner) const;
  std::int64_t reset_running_tasks(std::optional<py::Str> before_started_at) const;
  bool save_listing_analysis_task_id(py::Str job_id, py::Str task_id, py::Str execution_owner,
                                     std::int64_t generation) const;
  py::Object get_listing_analysis_task_id(py::Str job_id) const;

  // Scheduler heartbeats (heartbeats.cpp).
  py::Dict publish_runtime_heartbeat(py::Str execution_owner, py::Str lifecycle_state,
                                     py::Int generic_workers_alive, py::Int listing_worker_alive,
                                     py::Int generic_available_capacity,
                                     py::Int listing_available_capacity, py::Int available_capacity,
                                     py::Int standby_capacity, std::optional<py::Str> last_claim_at,
                                     std::optional<py::Str> last_progress_at) const;
  bool mark_runtime_stopped(py::Str execution_owner) const;
  py::Dict get_runtime_heartbeat(py::Str execution_owner) const;

  // Lookups (lookups.cpp).
  py::List list_tasks(std::optional<py::Str> state, py::Int limit) const;
  py::Tuple list_queued_shared_pool_job_ids() const;
  py::Dict queue_status(py::Int stale_running_seconds) const;
  py::Object get_request(py::Str job_id) const;
  py::Dict get_task_account_binding(py::Str job_id) const;
  py::Dict get_task_context(py::Str job_id) const;

  // The collection-storage success feed (success_feed.cpp).
  py::List list_succeeded_for_collection_storage(py::Str cutover_at, py::Int cursor,
                                                 py::Int limit) const;

  // MCP run records (mcp_runs.cpp).
  py::Dict create_mcp_run(py::Object request, py::Str user_email) const;
  py::Dict get_mcp_run(py::Str job_id) const;
  void mark_mcp_run_running(py::Str job_id) const;
  void finish_mcp_run_success(py::Str job_id, std::int64_t row_count,
                              py::Dict export_payload) const;
  void finish_mcp_run_failed(py::Str job_id, py::Dict error_payload) const;

  // Account audit events and quarantine (account_events.cpp).
  void record_account_event(
      py::Str event_type, std::optional<py::Str> account_key, std::optional<py::Str> account_name,
      std::optional<py::Str> masked_username, std::optional<py::Str> job_id,
      std::optional<py::Str> worker_key, std::optional<py::Int> assignment_generation,
      std::optional<py::Str> execution_mode, std::optional<py::Str> login_stage,
      std::optional<py::Str> error_code, std::optional<py::Str> error_summary,
      std::optional<py::Str> replacement_account_key, std::optional<py::Int> duration_ms,
      std::optional<py::Int> failover_count, std::optional<py::Str> next_action,
      std::optional<py::Dict> metadata) const;
  py::List list_account_events(std::optional<py::Str> job_id, py::Int limit) const;
  void quarantine_account(py::Str account_key, py::Str credential_version, py::Str reason,
                          py::Str error_code, py::Int ttl_seconds) const;
  bool is_account_quarantined(py::Str account_key, py::Str credential_version) const;
  py::Set list_active_account_quarantines() const;

 private:
  py::Object claim(const char* candidate_sql, const py::List& candidate_values,
                   const Claimant& claimant, bool refused_by_index_is_lost) const;
  std::int64_t requeue_running_tasks(const py::Str& where, const py::List& values,
                                     const char* retry_reason) const;
  std::int64_t fail_queued_user_binding(const char* where, const py::List& values,
                                        const py::Str& reason) const;

  sql::Database database_;
};

// The helpers that run on a caller's connection, inside its transaction, and never commit.
void record_claim_progress(sql::Connection& db, std::int64_t task_id);
void append_progress_event(sql::Connection& db, const py::Str& job_id, const py::Str& stage,
                           const py::Str& progress_at, const py::Dict& metadata);
void append_collection_success_event(sql::Connection& db, const py::Str& job_id,
                                     const py::Str& succeeded_at);

// Inserts a queued MCP run record for the request.
void insert_mcp_run(sql::Connection& db, const py::Object& request, const py::Str& user_email,
                    const py::Str& now);

// Fails the given tasks, still queued or not, with their MCP run records and timeline events.
void fail_selected_tasks(sql::Connection& db, const std::vector<py::Str>& job_ids,
                         const py::Str& error_json, const py::Str& now);

// The error text that the store stores as JSON: `{"code": ..., "message": ...}`.
py::Str error_json(const char* code, const py::Str& message);

// `int(value or 0)`, for the integer columns that the views read.
std::int64_t int_or_zero(const py::Object& value);
// The first column of each row, as texts.
std::vector<py::Str> texts_of(const std::vector<sql::Row>& rows);
py::Error missing(const char* prefix, const py::Str& value);

}  // namespace kelvra::halvard
