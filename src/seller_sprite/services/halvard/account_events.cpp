// Masked account audit events, and the time-limited quarantine of a rejected credential version.
// Quarantine times are UTC texts, since the SQL compares them with the clock as text.
#include "extension/clock.h"

#include "clocks.h"
#include "store.h"

namespace kelvra::halvard {
namespace {

constexpr const char* EVENT_COLUMNS = R"(
  created_at, event_type, account_key, account_name, masked_username, job_id, worker_key,
  assignment_generation, execution_mode, login_stage, error_code, error_summary,
  replacement_account_key, duration_ms, failover_count, next_action, metadata_json)";

constexpr std::int64_t MOST_EVENTS = 500;

py::Dict event_to_dict(const sql::Row& row) {
  const py::Object metadata = row["metadata_json"];
  return {{"created_at", row["created_at"]},
          {"event_type", row["event_type"]},
          {"account_key", row["account_key"]},
          {"account_name", row["account_name"]},
          {"masked_username", row["masked_username"]},
          {"job_id", row["job_id"]},
          {"worker_key", row["worker_key"]},
          {"assignment_generation", row["assignment_generation"]},
          {"execution_mode", row["execution_mode"]},
          {"login_stage", row["login_stage"]},
          {"error_code", row["error_code"]},
          {"error_summary", row["error_summary"]},
          {"replacement_account_key", row["replacement_account_key"]},
          {"duration_ms", row["duration_ms"]},
          {"failover_count", row["failover_count"]},
          {"next_action", row["next_action"]},
          {"metadata", json::parse(metadata.truthy() ? metadata.str() : py::Str("{}"))}};
}

void purge_expired_quarantines(sql::Connection& db, const py::Str& now) {
  db.execute("DELETE FROM seller_sprite_account_quarantine WHERE expires_at <= ?", now);
}

}  // namespace

void Store::record_account_event(
    py::Str event_type, std::optional<py::Str> account_key, std::optional<py::Str> account_name,
    std::optional<py::Str> masked_username, std::optional<py::Str> job_id,
    std::optional<py::Str> worker_key, std::optional<py::Int> assignment_generation,
    std::optional<py::Str> execution_mode, std::optional<py::Str> login_stage,
    std::optional<py::Str> error_code, std::optional<py::Str> error_summary,
    std::optional<py::Str> replacement_account_key, std::optional<py::Int> duration_ms,
    std::optional<py::Int> failover_count, std::optional<py::Str> next_action,
    std::optional<py::Dict> metadata) const {
  const py::Str metadata_json = metadata && !metadata->empty() ? json::dump(*metadata) : "{}";
  sql::Connection db = connect();
  db.execute(py::format("INSERT INTO seller_sprite_account_events ({}) VALUES ({})", EVENT_COLUMNS,
                        sql::placeholders(17)),
             now_iso(), event_type, account_key, account_name, masked_username, job_id, worker_key,
             assignment_generation, execution_mode, login_stage, error_code, error_summary,
             replacement_account_key, duration_ms, failover_count, next_action, metadata_json);
}

py::List Store::list_account_events(std::optional<py::Str> job_id, py::Int limit) const {
  const bool filtered = job_id && !job_id->empty();
  py::List values;
  if (filtered) values.append(*job_id);
  values.append(limit.clamp(1, MOST_EVENTS));
  std::vector<sql::Row> rows;
  {
    sql::Connection db = connect();
    rows = db.query(py::format("SELECT {} FROM seller_sprite_account_events {}ORDER BY id DESC "
                               "LIMIT ?",
                               EVENT_COLUMNS, filtered ? "WHERE job_id = ? " : ""),
                    values);
  }
  return py::List::from(rows, event_to_dict);
}

void Store::quarantine_account(py::Str account_key, py::Str credential_version, py::Str reason,
                               py::Str error_code, py::Int ttl_seconds) const {
  constexpr const char* UPSERT = R"(
    INSERT INTO seller_sprite_account_quarantine (
      account_key, credential_version, reason, first_failed_at, last_failed_at, expires_at,
      failure_count, last_error_code)
    VALUES (?, ?, ?, ?, ?, ?, 1, ?)
    ON CONFLICT(account_key, credential_version) DO UPDATE SET
      reason = excluded.reason, last_failed_at = excluded.last_failed_at,
      expires_at = excluded.expires_at, last_error_code = excluded.last_error_code,
      failure_count = failure_count + 1)";
  const py::DateTime now = py::DateTime::now(py::utc_zone());
  const auto ttl = static_cast<double>(ttl_seconds.clamp(1, std::numeric_limits<int32_t>::max()));
  const py::Str now_text = now.iso_seconds();
  // Times are kept to whole seconds; the expiry is rounded up, so that a quarantine lasts its
  // whole ttl however late in its second it began.
  const py::DateTime whole_second(now.call("replace", py::arg("microsecond") = 0));
  const double rounded_up = whole_second.seconds_since(now) < 0 ? 1 : 0;
  sql::Connection db = connect();
  db.execute(UPSERT, account_key, credential_version, reason, now_text, now_text,
             whole_second.plus_seconds(ttl + rounded_up).iso_seconds(), error_code);
}

bool Store::is_account_quarantined(py::Str account_key, py::Str credential_version) const {
  const py::Str now = utc_now_iso();
  sql::Connection db = connect();
  purge_expired_quarantines(db, now);
  return db
      .query_one(R"(
        SELECT 1 FROM seller_sprite_account_quarantine
        WHERE account_key = ? AND credential_version = ? AND expires_at > ?)",
                 account_key, credential_version, now)
      .has_value();
}

py::Set Store::list_active_account_quarantines() const {
  const py::Str now = utc_now_iso();
  std::vector<sql::Row> rows;
  {
    sql::Connection db = connect();
    purge_expired_quarantines(db, now);
    rows = db.query(R"(
      SELECT account_key, credential_version FROM seller_sprite_account_quarantine
      WHERE expires_at > ?)",
                    now);
  }
  py::Set active;
  for (const sql::Row& row : rows) {
    active.add(py::Tuple{row["account_key"].str(), row["credential_version"].str()});
  }
  return active;
}

}  // namespace kelvra::halvard
