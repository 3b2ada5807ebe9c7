// The writes that end a task, all one parametrised write: the task row under its guard, its MCP
// run record when asked, its success event and its terminal timeline event, together or not at
// all. Each clears the task's credential references and lease, so neither outlives the task.
#include "clocks.h"
#include "mcp_runs.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// Bound: the time, the result path, the row count, the export JSON, the time.
constexpr const char* SUCCEED = R"(
  UPDATE seller_sprite_task_queue SET status = 'succeeded', finished_at = ?, result_path = ?,
    row_count = ?, export_json = ?, error_json = NULL, credential_scope = NULL,
    runtime_auth_required = 0, expected_user_email = NULL, session_id = NULL, jwt = NULL,
    execution_owner = NULL, heartbeat_at = NULL, lease_expires_at = NULL,
    progress_stage = 'succeeded', progress_at = ?, progress_sequence = progress_sequence + 1
  WHERE )";

// Bound: the time, the error JSON, the error code, the time.
constexpr const char* FAIL_ATTEMPT = R"(
  UPDATE seller_sprite_task_queue SET status = 'failed', finished_at = ?, error_json = ?,
    last_error_code = ?, credential_scope = NULL, runtime_auth_required = 0,
    expected_user_email = NULL, session_id = NULL, jwt = NULL, execution_owner = NULL,
    heartbeat_at = NULL, lease_expires_at = NULL, progress_stage = 'failed', progress_at = ?,
    progress_sequence = progress_sequence + 1
  WHERE )";

// Bound: the time, the error JSON, the time.
constexpr const char* FAIL = R"(
  UPDATE seller_sprite_task_queue SET status = 'failed', finished_at = ?, error_json = ?,
    credential_scope = NULL, runtime_auth_required = 0, expected_user_email = NULL,
    session_id = NULL, jwt = NULL, execution_owner = NULL, heartbeat_at = NULL,
    lease_expires_at = NULL, progress_stage = 'failed', progress_at = ?,
    progress_sequence = progress_sequence + 1
  WHERE )";

enum class Guard { ANY_STATUS, QUEUED, CURRENT_ATTEMPT };

struct Ending {
  Guard guard;
  py::Str job_id;
  bool succeeded;
  const char* update;
  py::List values;  // of the update, before those of the guard
  std::optional<py::Str> account_key = py::None;
  std::int64_t generation = 0;
  const char* mcp_update = nullptr;  // and its values, before the job id
  py::List mcp_values = {};
};

py::Str guard_sql(Guard guard) {
  switch (guard) {
    case Guard::ANY_STATUS: return "job_id = ?";
    case Guard::QUEUED: return "job_id = ? AND status = 'queued'";
    case Guard::CURRENT_ATTEMPT:
      return "job_id = ? AND status = 'running' AND assigned_account_key = ? "
             "AND assignment_generation = ?";
  }
  return "";
}

// Returns whether the guarded row was changed.
bool end_task(const Store& store, Ending ending, const py::Str& now) {
  ending.values.append(ending.job_id);
  if (ending.guard == Guard::CURRENT_ATTEMPT) {
    ending.values.append(*ending.account_key);
    ending.values.append(ending.generation);
  }
  return store.immediate([&](sql::Connection& db) {
    // Only the unguarded success can meet a task that has succeeded before.
    const py::Object status_before =
        ending.guard == Guard::ANY_STATUS
            ? db.query_value("SELECT status FROM seller_sprite_task_queue WHERE job_id = ?",
                             ending.job_id)
            : py::Object("running");
    if (db.execute(py::Str(ending.update) + guard_sql(ending.guard), ending.values) != 1) {
      return false;
    }
    if (ending.mcp_update) {
      ending.mcp_values.append(ending.job_id);
      if (db.execute(ending.mcp_update, ending.mcp_values) != 1) {
        throw missing(MISSING_MCP_RUN, ending.job_id);
      }
    }
    const char* stage = ending.succeeded ? "succeeded" : "failed";
    if (ending.succeeded && !status_before.is_none() && status_before.str() != py::Str(stage)) {
      append_collection_success_event(db, ending.job_id, now);
    }
    append_progress_event(db, ending.job_id, stage, now, py::Dict{{"outcome", stage}});
    return true;
  });
}

py::Object export_json_of(const std::optional<py::Dict>& payload) {
  return payload ? py::Object(json::dump(*payload)) : py::None;
}

Ending success(Guard guard, const py::Str& job_id, const py::Str& now, const py::Str& result_path,
               std::int64_t row_count, const std::optional<py::Dict>& export_payload) {
  return {.guard = guard,
          .job_id = job_id,
          .succeeded = true,
          .update = SUCCEED,
          .values = {now, result_path, row_count, export_json_of(export_payload), now}};
}

Ending attempt_success(const py::Str& job_id, const py::Str& account_key, std::int64_t generation,
                       const py::Str& now, const py::Str& result_path, std::int64_t row_count,
                       const std::optional<py::Dict>& export_payload) {
  Ending ending =
      success(Guard::CURRENT_ATTEMPT, job_id, now, result_path, row_count, export_payload);
  ending.account_key = account_key;
  ending.generation = generation;
  return ending;
}

Ending failure(Guard guard, const py::Str& job_id, const py::Str& now, const py::Str& error) {
  return {.guard = guard,
          .job_id = job_id,
          .succeeded = false,
          .update = FAIL,
          .values = {now, error, now}};
}

Ending attempt_failure(const py::Str& job_id, const py::Str& account_key, std::int64_t generation,
                       const py::Str& now, const py::Dict& error_payload) {
  const py::Object code = error_payload.get("code");
  const py::Str error = json::dump(error_payload);
  return {.guard = Guard::CURRENT_ATTEMPT,
          .job_id = job_id,
          .succeeded = false,
          .update = FAIL_ATTEMPT,
          .values = {now, error, code.truthy() ? code.str() : py::Str(), now},
          .account_key = account_key,
          .generation = generation};
}

}  // namespace

void append_collection_success_event(sql::Connection& db, const py::Str& job_id,
                                     const py::Str& succeeded_at) {
  db.execute(R"(
    INSERT INTO seller_sprite_collection_success_events (job_id, succeeded_at) VALUES (?, ?)
    ON CONFLICT(job_id) DO NOTHING)",
             job_id, succeeded_at);
}

void Store::finish_task(py::Str job_id, py::Str result_path, std::int64_t row_count,
                        std::optional<py::Dict> export_payload) const {
  const py::Str now = now_iso();
  end_task(*this, success(Guard::ANY_STATUS, job_id, now, result_path, row_count, export_payload),
           now);
}

bool Store::finish_task_if_current(py::Str job_id, py::Str account_key, std::int64_t generation,
                                   py::Str result_path, std::int64_t row_count,
                                   std::optional<py::Dict> export_payload) const {
  const py::Str now = now_iso();
  return end_task(
      *this,
      attempt_success(job_id, account_key, generation, now, result_path, row_count, export_payload),
      now);
}

bool Store::finish_task_and_mcp_run_if_current(py::Str job_id, py::Str account_key,
                                               std::int64_t generation, py::Str result_path,
                                               std::int64_t row_count,
                                               std::optional<py::Dict> export_payload,
                                               std::optional<py::Dict> mcp_export_payload) const {
  const py::Str now = now_iso();
  Ending ending =
      attempt_success(job_id, account_key, generation, now, result_path, row_count, export_payload);
  if (mcp_export_payload) {
    ending.mcp_update = MCP_RUN_SUCCEEDED;
    ending.mcp_values = {row_count,
                         mcp_export_payload->get("format"),
                         mcp_export_payload->get("filename"),
                         job_id,
                         now,
                         now};
  }
  return end_task(*this, ending, now);
}

void Store::fail_task(py::Str job_id, py::Dict error_payload) const {
  const py::Str now = now_iso();
  end_task(*this, failure(Guard::ANY_STATUS, job_id, now, json::dump(error_payload)), now);
}

bool Store::fail_queued_task(py::Str job_id, py::Dict error_payload) const {
  const py::Str now = now_iso();
  return end_task(*this, failure(Guard::QUEUED, job_id, now, json::dump(error_payload)), now);
}

bool Store::fail_task_if_current(py::Str job_id, py::Str account_key, std::int64_t generation,
                                 py::Dict error_payload) const {
  const py::Str now = now_iso();
  return end_task(*this, attempt_failure(job_id, account_key, generation, now, error_payload), now);
}

bool Store::fail_task_and_mcp_run_if_current(py::Str job_id, py::Str account_key,
                                             std::int64_t generation, py::Dict error_payload,
                                             bool update_mcp_run) const {
  const py::Str now = now_iso();
  Ending ending = attempt_failure(job_id, account_key, generation, now, error_payload);
  if (update_mcp_run) {
    ending.mcp_update = MCP_RUN_FAILED;
    ending.mcp_values = {ending.values[1], now, now};
  }
  return end_task(*this, ending, now);
}

}  // namespace kelvra::halvard
