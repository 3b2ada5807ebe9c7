// The MCP run record: the MCP user's view of a task that the MCP server submitted.
#include "mcp_runs.h"

#include "clocks.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

constexpr const char* INSERT_RUN = R"(
  INSERT INTO seller_sprite_mcp_runs (
    job_id, user_email, scenario, mode, params_json, result_state, result_row_count,
    result_export_format, result_export_filename, result_export_job_id, error_json, created_at,
    started_at, finished_at, updated_at)
  VALUES (?, ?, ?, ?, ?, 'queued', 0, NULL, NULL, NULL, NULL, ?, NULL, NULL, ?))";

py::Dict run_to_dict(const sql::Row& row) {
  const py::Object error = row["error_json"];
  return {{"job_id", row["job_id"].str()},
          {"user_email", row["user_email"].str()},
          {"scenario", row["scenario"].str()},
          {"mode", row["mode"]},
          {"params_json", json::parse(row["params_json"].str())},
          {"result_state", row["result_state"].str()},
          {"result_row_count", int_or_zero(row["result_row_count"])},
          {"result_export_format", row["result_export_format"]},
          {"result_export_filename", row["result_export_filename"]},
          {"result_export_job_id", row["result_export_job_id"]},
          {"error_json", error.truthy() ? json::parse(error.str()) : py::None},
          {"created_at", row["created_at"]},
          {"started_at", row["started_at"]},
          {"finished_at", row["finished_at"]},
          {"updated_at", row["updated_at"]}};
}

// Each writer is one statement; a record that is not there is an error, raised once the
// connection is closed.
template <class... Values>
void update_run(const Store& store, const char* statement, const py::Str& job_id,
                const Values&... values) {
  std::int64_t changed = 0;
  {
    sql::Connection db = store.connect();
    changed = db.execute(statement, values..., job_id);
  }
  if (changed != 1) throw missing(MISSING_MCP_RUN, job_id);
}

}  // namespace

void insert_mcp_run(sql::Connection& db, const py::Object& request, const py::Str& user_email,
                    const py::Str& now) {
  db.execute(INSERT_RUN, request.attr("job_id"), user_email, request.attr("scenario"),
             DEFAULT_MCP_RUN_MODE, json::dump(request.attr("params")), now, now);
}

py::Dict Store::create_mcp_run(py::Object request, py::Str user_email) const {
  const py::Str now = now_iso();
  {
    sql::Connection db = connect();
    insert_mcp_run(db, request, user_email, now);
  }
  return get_mcp_run(request.attr("job_id").str());
}

py::Dict Store::get_mcp_run(py::Str job_id) const {
  constexpr const char* SELECT = R"(
    SELECT job_id, user_email, scenario, mode, params_json, result_state, result_row_count,
      result_export_format, result_export_filename, result_export_job_id, error_json, created_at,
      started_at, finished_at, updated_at
    FROM seller_sprite_mcp_runs WHERE job_id = ?)";
  sql::Connection db = connect();
  const auto row = db.query_one(SELECT, job_id);
  if (!row) throw missing(MISSING_MCP_RUN, job_id);
  return run_to_dict(*row);
}

void Store::mark_mcp_run_running(py::Str job_id) const {
  const py::Str now = now_iso();
  update_run(*this, R"(
    UPDATE seller_sprite_mcp_runs SET result_state = 'running', started_at = ?, updated_at = ?
    WHERE job_id = ?)",
             job_id, now, now);
}

void Store::finish_mcp_run_success(py::Str job_id, std::int64_t row_count,
                                   py::Dict export_payload) const {
  const py::Str now = now_iso();
  update_run(*this, MCP_RUN_SUCCEEDED, job_id, row_count, export_payload.get("format"),
             export_payload.get("filename"), job_id, now, now);
}

void Store::finish_mcp_run_failed(py::Str job_id, py::Dict error_payload) const {
  const py::Str now = now_iso();
  const py::Str error = json::dump(error_payload);
  update_run(*this, MCP_RUN_FAILED, job_id, error, now, now);
}

}  // namespace kelvra::halvard
