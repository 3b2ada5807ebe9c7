/*
 * Turns task rows into the status dict that callers see. The lookups fetch a row with
 * SELECT_STATUS and pass it to row_to_status, which decodes the JSON columns, derives the stage
 * and counts the place of a queued task. They differ in which connection counts that place, and so
 * in whether they may run inside a transaction. The small helpers at the end are shared with other
 * code of the store.
 */
#include "status.h"

#include "clocks.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// One unreadable request must not keep the queue from showing, or claiming, its other tasks.
py::Object readable_request(const py::Object& text) {
  const auto parsed = py::caught([&] { return json::parse(text.str()); }, py::ValueError);
  return parsed.ok() ? parsed.value() : py::None;
}

// The 1-based place of a queued task among the queued tasks of its scope and kind; 0 when there
// is no such task.
std::int64_t queue_position(sql::Connection& db, std::int64_t task_id) {
  // The task's own id is included, which makes the place 1-based. With ids 3, 5 and 9 queued in
  // one scope and kind, task 9 is at 3; a queued id 7 of another kind does not count.
  constexpr const char* COUNT = R"(
    SELECT COUNT(*) AS cnt FROM seller_sprite_task_queue
    WHERE queue_scope = ? AND task_kind = ? AND status = 'queued' AND id <= ?)";
  const auto task = db.query_one(
      "SELECT queue_scope, task_kind FROM seller_sprite_task_queue WHERE id = ?", task_id);
  if (!task) return 0;
  return int_or_zero(db.query_value(COUNT, (*task)["queue_scope"], (*task)["task_kind"], task_id));
}

// Null and empty text become None. Unlike readable_request, it lets a parse error through to the
// caller.
py::Object parsed_unless_empty(const py::Object& text) {
  return text.truthy() ? json::parse(text.str()) : py::None;
}

}  // namespace

// The row must hold every column of SELECT_STATUS. Position stays None unless the task is queued.
py::Dict Store::row_to_status(const sql::Row& row, sql::Connection* reader) const {
  const py::Str state = row["status"].str();
  const py::Object request = readable_request(row["request_json"]);
  py::Object position = py::None;
  if (state == py::Str("queued")) {
    const std::int64_t id = row["id"].to_int();
    if (reader) {
      position = queue_position(*reader, id);
    } else {
      sql::Connection own = connect();
      position = queue_position(own, id);
    }
  }
  const py::Object stored_stage = row["progress_stage"];
  // Two views of progress: progress_stage prefers the stored stage in any state, while stage uses
  // it only for a running task and otherwise follows the status. A failed row that still stores
  // 'claimed' shows progress_stage 'claimed' but the stage that belongs to 'failed'.
  const py::Str progress_stage =
      stored_stage.truthy() ? stored_stage.str() : stage_for_status(state);
  const py::Str stage = state == py::Str("running")
                            ? (stored_stage.truthy() ? stored_stage.str() : py::Str("running"))
                            : stage_for_status(state);
  return {{"job_id", row["job_id"].str()},
          {"scenario", request.get("scenario")},
          {"site", request.get("site")},
          {"period", request.get("period")},
          {"state", state},
          {"stage", stage},
          {"progress_stage", progress_stage},
          {"progress_at", row["progress_at"]},
          {"progress_sequence", int_or_zero(row["progress_sequence"])},
          {"position", position},
          {"created_at", row["created_at"]},
          {"started_at", row["started_at"]},
          {"finished_at", row["finished_at"]},
          {"root_dir", row["root_dir"]},
          {"task_kind", row["task_kind"]},
          {"assigned_account", row["assigned_account"]},
          {"assigned_account_key", row["assigned_account_key"]},
          {"worker_key", row["worker_key"]},
          {"assignment_generation", int_or_zero(row["assignment_generation"])},
          {"failover_count", int_or_zero(row["failover_count"])},
          {"last_error_code", row["last_error_code"]},
          {"retry_reason", row["retry_reason"]},
          {"execution_owner", row["execution_owner"]},
          {"heartbeat_at", row["heartbeat_at"]},
          {"lease_expires_at", row["lease_expires_at"]},
          {"remote_task_id", row["remote_task_id"]},
          {"result_path", row["result_path"]},
          {"row_count", int_or_zero(row["row_count"])},
          {"export", parsed_unless_empty(row["export_json"])},
          {"error", parsed_unless_empty(row["error_json"])}};
}

// May run inside the caller's transaction: the row is read on db with its uncommitted changes,
// while the position is counted on a separate connection. A task inserted but not yet committed is
// invisible there and gets position 0.
py::Dict Store::status_from(sql::Connection& db, const py::Str& job_id) const {
  const auto row = db.query_one(py::Str(SELECT_STATUS) + "WHERE job_id = ?", job_id);
  if (!row) throw missing(MISSING_TASK, job_id);
  return row_to_status(*row);
}

// Counts the position on db as well, which saves a connection but requires that db is outside any
// transaction.
py::Dict Store::committed_status(sql::Connection& db, const py::Str& job_id) const {
  const auto row = db.query_one(py::Str(SELECT_STATUS) + "WHERE job_id = ?", job_id);
  if (!row) throw missing(MISSING_TASK, job_id);
  return row_to_status(*row, &db);
}

py::Dict Store::get_status(const py::Str& job_id) const {
  sql::Connection db = connect();
  return committed_status(db, job_id);
}

py::Str error_json(const char* code, const py::Str& message) {
  return json::dump(py::Dict{{"code", code}, {"message", message}});
}

// Null and empty values give 0 without reaching to_int.
std::int64_t int_or_zero(const py::Object& value) { return value.truthy() ? value.to_int() : 0; }

std::vector<py::Str> texts_of(const std::vector<sql::Row>& rows) {
  std::vector<py::Str> texts;
  texts.reserve(rows.size());
  for (const sql::Row& row : rows) texts.push_back(row[0].str());
  return texts;
}

// Returns the error for the caller to throw. Prefix and value are joined directly, so the prefix
// must bring its own separator.
py::Error missing(const char* prefix, const py::Str& value) {
  return {py::ValueError, py::Str(prefix) + value};
}

}  // namespace kelvra::halvard
