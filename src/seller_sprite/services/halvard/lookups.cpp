// What operators and the scheduler read about tasks without changing them.
#include "clocks.h"
#include "records.h"
#include "status.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

constexpr std::int64_t MOST_TASKS = 500;

}  // namespace

py::List Store::list_tasks(std::optional<py::Str> state, py::Int limit) const {
  const bool filtered = state && !state->empty();
  py::List values;
  if (filtered) values.append(*state);
  values.append(limit.clamp(1, MOST_TASKS));
  sql::Connection db = connect();
  const std::vector<sql::Row> rows = db.query(
      py::Str(SELECT_STATUS) + (filtered ? "WHERE status = ? " : "") + "ORDER BY id DESC LIMIT ?",
      values);
  // Every row is fetched, so no read stays open: the positions may share the connection.
  return py::List::from(rows, [&](const sql::Row& row) { return row_to_status(row, &db); });
}

py::Tuple Store::list_queued_shared_pool_job_ids() const {
  std::vector<sql::Row> rows;
  {
    sql::Connection db = connect();
    rows = db.query(R"(
      SELECT job_id FROM seller_sprite_task_queue WHERE status = 'queued' AND account_route = ?
      ORDER BY id ASC)",
                    ACCOUNT_ROUTE_SHARED_POOL);
  }
  return py::Tuple::of(py::List::from(texts_of(rows)));
}

py::Dict Store::queue_status(py::Int stale_running_seconds) const {
  const py::Str cutoff = seconds_ago_iso(stale_running_seconds.clamp(0, INT32_MAX));
  sql::Connection db = connect();
  const std::vector<sql::Row> groups =
      db.query("SELECT status, COUNT(*) AS cnt FROM seller_sprite_task_queue GROUP BY status");
  const py::Object oldest_queued = db.query_value(
      "SELECT MIN(created_at) AS value FROM seller_sprite_task_queue WHERE status = 'queued'");
  const py::Object oldest_running = db.query_value(
      "SELECT MIN(started_at) AS value FROM seller_sprite_task_queue WHERE status = 'running'");
  // As instants, like the leases: a running task is stale by its age, whatever offsets wrote it.
  const py::Object stale = db.query_value(R"(
    SELECT COUNT(*) AS cnt FROM seller_sprite_task_queue
    WHERE status = 'running' AND started_at IS NOT NULL
      AND datetime(started_at) <= datetime(?))",
                                          cutoff);
  py::Dict by_state;
  std::int64_t total = 0;
  for (const sql::Row& group : groups) {
    const std::int64_t count = int_or_zero(group["cnt"]);
    by_state.set(group["status"].str(), count);
    total += count;
  }
  return {{"db_path", db_path().str()},
          {"total", total},
          {"by_state", by_state},
          {"oldest_queued_at", oldest_queued},
          {"oldest_running_started_at", oldest_running},
          {"stale_running_count", int_or_zero(stale)},
          {"stale_running_cutoff", cutoff}};
}

namespace {

// The row of a task's given columns, read on a connection that is closed before it is used.
sql::Row task_row(const Store& store, const char* columns, const py::Str& job_id) {
  std::optional<sql::Row> row;
  {
    sql::Connection db = store.connect();
    row = db.query_one(
        py::format("SELECT {} FROM seller_sprite_task_queue WHERE job_id = ?", columns), job_id);
  }
  if (!row) throw missing(MISSING_TASK, job_id);
  return *row;
}

}  // namespace

py::Object Store::get_request(py::Str job_id) const {
  const sql::Row row = task_row(*this, "request_json", job_id);
  const py::Object fields = json::parse(row["request_json"].str());
  if (!fields.is<py::Dict>()) {
    throw py::Error(py::TypeError,
                    "argument after ** must be a mapping, not " + fields.type_name());
  }
  return ZevuvuDpriteScenarioRequest.get().apply(py::Tuple{}, fields.as<py::Dict>());
}

py::Dict Store::get_task_account_binding(py::Str job_id) const {
  const sql::Row row = task_row(*this, R"(
    assigned_account, assigned_account_key, account_route, requested_account_id,
    requested_account_key)",
                                job_id);
  py::Dict binding{{"assigned_account", row["assigned_account"]},
                   {"assigned_account_key", row["assigned_account_key"]}};
  if (row["account_route"].str() == py::Str(ACCOUNT_ROUTE_USER_BINDING)) {
    binding.set("account_route", ACCOUNT_ROUTE_USER_BINDING);
    binding.set("requested_account_id", row["requested_account_id"]);
    binding.set("requested_account_key", row["requested_account_key"]);
  }
  return binding;
}

py::Dict Store::get_task_context(py::Str job_id) const {
  const sql::Row row = task_row(
      *this, "credential_scope, runtime_auth_required, expected_user_email, session_id, jwt",
      job_id);
  return {{"credential_scope", row["credential_scope"]},
          {"runtime_auth_required", row["runtime_auth_required"].truthy()},
          {"expected_user_email", row["expected_user_email"]},
          {"session_id", row["session_id"]},
          {"jwt", row["jwt"]}};
}

}  // namespace kelvra::halvard
