// halvard, the queue store: every Seller Sprite collection task, in one SQLite file that the
// schedulers of several processes, the tools and the account monitor share.
#include "extension/module.h"

#include "records.h"
#include "store.h"
#include "vocabulary.h"

using namespace kelvra;
using namespace kelvra::halvard;

namespace {

template <std::size_t N>
py::List listed(const std::array<const char*, N>& words) {
  return py::List::from(words, [](const char* word) { return py::Object(word); });
}

void declare_constants(py::Module& m) {
  m.constant("DEFAULT_MCP_RUN_MODE", DEFAULT_MCP_RUN_MODE);
  m.constant("TASK_KIND_GENERIC", TASK_KIND_GENERIC);
  m.constant("TASK_KIND_LISTING_ANALYSIS", TASK_KIND_LISTING_ANALYSIS);
  m.constant("ACCOUNT_ROUTE_SHARED_POOL", ACCOUNT_ROUTE_SHARED_POOL);
  m.constant("ACCOUNT_ROUTE_USER_BINDING", ACCOUNT_ROUTE_USER_BINDING);
  m.constant("QUEUE_SCHEMA_VERSION", QUEUE_SCHEMA_VERSION);
  m.constant("TASK_PROGRESS_STAGES", py::Set::of(listed(TASK_PROGRESS_STAGES)));
  m.constant("TASK_PROGRESS_METADATA_FIELDS", py::Tuple::of(listed(TASK_PROGRESS_METADATA_FIELDS)));
  m.constant("TASK_PROGRESS_POLL_STATUSES", py::Set::of(listed(TASK_PROGRESS_POLL_STATUSES)));
  m.constant("TASK_PROGRESS_OUTCOMES", py::Set::of(listed(TASK_PROGRESS_OUTCOMES)));
}

const auto kw = py::keyword_only;

void declare_queue(py::Class& c) {
  constexpr auto shared_pool = ACCOUNT_ROUTE_SHARED_POOL;
  const auto lease = py::arg("lease_seconds") = 60.0;
  const auto no_owner = py::arg("execution_owner") = py::None;
  c.def<&Store::enqueue>(
       "enqueue", "Queues one task, and returns its status.", kw, "request", "queue_scope",
       "root_dir", py::arg("credential_scope") = py::None, py::arg("runtime_auth_required") = false,
       py::arg("expected_user_email") = py::None, py::arg("account_route") = shared_pool,
       py::arg("requested_account_id") = py::None, py::arg("requested_account_key") = py::None)
      .def<&Store::enqueue_owned_mcp_run>(
          "enqueue_owned_mcp_run", "Queues one task with the MCP run record of its submitter.", kw,
          "request", "queue_scope", "root_dir", "user_email",
          py::arg("credential_scope") = py::None, py::arg("expected_user_email") = py::None,
          py::arg("account_route") = shared_pool, py::arg("requested_account_id") = py::None,
          py::arg("requested_account_key") = py::None)
      .def<&Store::claim_next>("claim_next",
                               "Claims the oldest shared-pool task while nothing of the scope "
                               "runs; None when there is none.",
                               kw, "queue_scope", "worker_key", "assigned_account",
                               py::arg("account_key") = py::None, no_owner, lease)
      .def<&Store::claim_next_generic_for_account>(
          "claim_next_generic_for_account",
          "Claims the oldest generic shared-pool task for one account; None when there is none.",
          kw, "queue_scope", "account_key", "assigned_account", "worker_key", no_owner, lease)
      .def<&Store::claim_next_listing_analysis>(
          "claim_next_listing_analysis",
          "Claims the oldest Listing Analysis task while no other one of the scope runs.", kw,
          "queue_scope", "worker_key", "assigned_account", "account_key", no_owner, lease)
      .def<&Store::next_user_binding_candidate>(
          "next_user_binding_candidate",
          "Returns the oldest queued dedicated-account task whose account is free, or None.", kw,
          "queue_scope")
      .def<&Store::claim_user_binding_task>(
          "claim_user_binding_task",
          "Claims one dedicated-account task for its account; None when it may not run now.", kw,
          "job_id", "account_id", "account_key", "assigned_account", "worker_key",
          py::arg("max_active_tasks") = 3, no_owner, lease)
      .def<&Store::fail_queued_user_binding_task>(
          "fail_queued_user_binding_task",
          "Fails a queued dedicated-account task whose account is gone.", kw, "job_id", "reason")
      .def<&Store::fail_queued_user_binding_tasks>(
          "fail_queued_user_binding_tasks",
          "Fails the queued dedicated-account tasks of one user; returns how many.", kw,
          "user_email", "reason");
}

void declare_endings(py::Class& c) {
  c.def<&Store::finish_task>("finish_task", "Marks a task succeeded, whatever its status.", kw,
                             "job_id", "result_path", "row_count", "export_payload")
      .def<&Store::finish_task_if_current>(
          "finish_task_if_current", "Marks the attempt's task succeeded; False when superseded.",
          kw, "job_id", "account_key", "assignment_generation", "result_path", "row_count",
          "export_payload")
      .def<&Store::finish_task_and_mcp_run_if_current>(
          "finish_task_and_mcp_run_if_current",
          "Marks the attempt's task and its MCP run record succeeded; False when superseded.", kw,
          "job_id", "account_key", "assignment_generation", "result_path", "row_count",
          "export_payload", "mcp_export_payload")
      .def<&Store::fail_task>("fail_task", "Marks a task failed, whatever its status.", kw,
                              "job_id", "error_payload")
      .def<&Store::fail_queued_task>("fail_queued_task",
                                     "Fails a task that is still queued; False otherwise.", kw,
                                     "job_id", "error_payload")
      .def<&Store::fail_task_if_current>(
          "fail_task_if_current", "Fails the attempt's task; False when superseded.", kw, "job_id",
          "account_key", "assignment_generation", "error_payload")
      .def<&Store::fail_task_and_mcp_run_if_current>(
          "fail_task_and_mcp_run_if_current",
          "Fails the attempt's task and, when asked, its MCP run record.", kw, "job_id",
          "account_key", "assignment_generation", "error_payload", "update_mcp_run")
      .def<&Store::reassign_task_for_failover>(
          "reassign_task_for_failover", "Moves a running task to a standby account.", kw, "job_id",
          "current_account_key", "current_generation", "replacement_account_key",
          "replacement_account", "worker_key", "error_code", "retry_reason")
      .def<&Store::update_task_progress>("update_task_progress",
                                         "Advances the attempt's stage; False when superseded.", kw,
                                         "job_id", "account_key", "assignment_generation",
                                         "execution_owner", "stage", py::arg("metadata") = py::None)
      .def<&Store::list_task_progress_events>("list_task_progress_events",
                                              "Returns a task's timeline, oldest first.", kw,
                                              "job_id", py::arg("limit") = 200);
}

void declare_leases(py::Class& c) {
  c.def<&Store::renew_execution_leases>("renew_execution_leases",
                                        "Renews every running lease of an owner.", kw,
                                        "execution_owner", "lease_seconds")
      .def<&Store::renew_active_execution_leases>(
          "renew_active_execution_leases", "Renews the leases of the attempts still tracked.", kw,
          "execution_owner", "attempts", "lease_seconds")
      .def<&Store::running_account_keys>("running_account_keys",
                                         "Returns the account keys that run a task of the scope.",
                                         kw, "queue_scope")
      .def<&Store::publish_runtime_heartbeat>(
          "publish_runtime_heartbeat", "Writes a scheduler's heartbeat row, and returns it.", kw,
          "execution_owner", "lifecycle_state", "generic_workers_alive", "listing_worker_alive",
          "generic_available_capacity", "listing_available_capacity", "available_capacity",
          "standby_capacity", "last_claim_at", "last_progress_at")
      .def<&Store::mark_runtime_stopped>("mark_runtime_stopped",
                                         "Marks a scheduler stopped; False when it has no row.", kw,
                                         "execution_owner")
      .def<&Store::get_runtime_heartbeat>("get_runtime_heartbeat",
                                          "Returns a scheduler's heartbeat row.", "execution_owner")
      .def<&Store::recover_expired_running_tasks>(
          "recover_expired_running_tasks", "Re-queues the running tasks whose lease has ended.")
      .def<&Store::release_running_tasks>("release_running_tasks",
                                          "Re-queues the running tasks of one owner.", kw,
                                          "execution_owner")
      .def<&Store::reset_running_tasks>(
          "reset_running_tasks", "Re-queues running tasks, or those started at or before a time.",
          kw, py::arg("before_started_at") = py::None)
      .def<&Store::save_listing_analysis_task_id>(
          "save_listing_analysis_task_id",
          "Keeps the attempt's remote task id; False when superseded.", kw, "job_id", "task_id",
          "execution_owner", "assignment_generation")
      .def<&Store::get_listing_analysis_task_id>(
          "get_listing_analysis_task_id", "Returns the remote task id saved for a task, or None.",
          "job_id");
}

void declare_reads(py::Class& c) {
  c.def<&Store::list_tasks>("list_tasks", "Returns the newest tasks, optionally of one status.", kw,
                            py::arg("state") = py::None, py::arg("limit") = 50)
      .def<&Store::list_succeeded_for_collection_storage>(
          "list_succeeded_for_collection_storage",
          "Returns the succeeded tasks after a cursor of the success feed.", kw, "cutover_at",
          "cursor", py::arg("limit") = 500)
      .def<&Store::list_queued_shared_pool_job_ids>(
          "list_queued_shared_pool_job_ids", "Returns the queued shared-pool job ids in order.")
      .def<&Store::queue_status>("queue_status", "Summarises the queue for operators.", kw,
                                 py::arg("stale_running_seconds") = 1800)
      .def<&Store::fail_tasks>("fail_tasks", "Aborts the matching tasks; returns how many.", kw,
                               py::arg("state") = "queued", py::arg("job_ids") = py::None,
                               py::arg("before") = py::None,
                               py::arg("reason") = DEFAULT_ABORT_REASON)
      .def<&Store::get_status>("get_status", "Returns a task's status.", "job_id")
      .def<&Store::get_request>("get_request", "Rebuilds a task's request.", "job_id")
      .def<&Store::get_task_account_binding>(
          "get_task_account_binding", "Returns the assigned and requested account.", "job_id")
      .def<&Store::get_task_context>("get_task_context", "Returns a task's credential references.",
                                     "job_id");
}

void declare_records(py::Class& c) {
  c.def<&Store::create_mcp_run>("create_mcp_run", "Writes a queued MCP run record.", "request",
                                "user_email")
      .def<&Store::get_mcp_run>("get_mcp_run", "Returns a task's MCP run record.", "job_id")
      .def<&Store::mark_mcp_run_running>("mark_mcp_run_running", "Marks the record running.",
                                         "job_id")
      .def<&Store::finish_mcp_run_success>("finish_mcp_run_success", "Marks the record succeeded.",
                                           "job_id", "row_count", "export_payload")
      .def<&Store::finish_mcp_run_failed>("finish_mcp_run_failed", "Marks the record failed.",
                                          "job_id", "error_payload")
      .def<&Store::record_account_event>(
          "record_account_event", "Appends one masked account audit event.", kw, "event_type",
          "account_key", "account_name", "masked_username", "job_id", "worker_key",
          "assignment_generation", "execution_mode", "login_stage", "error_code", "error_summary",
          "replacement_account_key", "duration_ms", "failover_count", "next_action", "metadata")
      .def<&Store::list_account_events>("list_account_events",
                                        "Returns account audit events, newest first.", kw,
                                        py::arg("job_id") = py::None, py::arg("limit") = 100)
      .def<&Store::quarantine_account>(
          "quarantine_account", "Quarantines a credential version for a time.", kw, "account_key",
          "credential_version", "reason", "error_code", "ttl_seconds")
      .def<&Store::is_account_quarantined>("is_account_quarantined",
                                           "Tells whether a credential version is quarantined.", kw,
                                           "account_key", "credential_version")
      .def<&Store::list_active_account_quarantines>(
          "list_active_account_quarantines",
          "Returns the (account key, credential version) pairs under quarantine.");
}

}  // namespace

KELVRA_MODULE(halvard, m) {
  m.doc("The queue of Seller Sprite collection tasks.");
  m.import_from("kelvra.seller_sprite.config", resolve_queue_db_path);
  m.import_from("kelvra.seller_sprite.domain.models", ZevuvuDpriteScenarioRequest);
  declare_constants(m);
  m.record(FailoverReassignmentResult, "What a failover reassignment did.",
           {py::field<py::Str>("outcome"),
            py::field<std::optional<py::Dict>>("status").defaults_to(py::None)});
  py::Class store = m.type("ZevuvuDpriteHalvard", "The queue of Seller Sprite collection tasks.");
  store.init<&Store::create>(py::arg("db_path") = py::None).property<&Store::db_path>("db_path");
  declare_queue(store);
  declare_endings(store);
  declare_leases(store);
  declare_reads(store);
  declare_records(store);
}
