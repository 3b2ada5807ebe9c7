// Leases of running tasks, their renewal by the holder, and the re-queue of tasks whose holder is
// gone: expired leases, a scheduler's shutdown, an operator's reset. A re-queued task keeps its
// place and its remote task id, under a new generation that no attempt holds.
#include "clocks.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// Account, generation and owner must all still match. An attempt whose task was re-queued,
// reassigned or finished therefore renews nothing and cannot revive its lease.
constexpr const char* RENEW_ATTEMPT = R"(
  UPDATE seller_sprite_task_queue SET heartbeat_at = ?, lease_expires_at = ?
  WHERE job_id = ? AND status = 'running' AND assigned_account_key = ?
    AND assignment_generation = ? AND execution_owner = ?)";

// Leases are compared as instants: a clock that changed its offset, or a scheduler in another
// zone, must not take back a task whose lease still runs.
constexpr const char* EXPIRED = R"(status = 'running' AND (execution_owner IS NULL
  OR lease_expires_at IS NULL OR IFNULL(datetime(lease_expires_at) <= datetime(?), 1)))";

// An attempt that the scheduler still runs, as its dict names it; a missing value is "" or 0.
struct TrackedAttempt {
  py::Str job_id;
  // A missing key becomes empty text, which never equals a NULL column in SQL, so such an attempt
  // cannot renew a task that runs without an account key.
  py::Str account_key;
  std::int64_t generation;

  static TrackedAttempt of(const py::Object& attempt) {
    // Relies on the dict's get, which gives None for an absent key instead of raising; the
    // conversions below then supply the default.
    const auto value = [&](const char* key) { return attempt.call("get", key); };
    return {.job_id = value("job_id").text(),
            .account_key = value("account_key").text(),
            .generation = int_or_zero(value("assignment_generation"))};
  }
};

}  // namespace

// Renews only the attempts listed by the scheduler, so a task it no longer tracks is left to
// expire. The count may be lower than the list: of three attempts with one re-queued meanwhile, it
// is 2.
std::int64_t Store::renew_active_execution_leases(py::Str execution_owner, py::List attempts,
                                                  double lease_seconds) const {
  // Nothing to renew, so the write lock is not taken.
  if (attempts.empty()) return 0;
  const py::Str now = now_iso();
  // Computed once, so all attempts of this call get the same lease end.
  const py::Str expires = future_iso(lease_seconds);
  return immediate([&](sql::Connection& db) {
    std::int64_t renewed = 0;
    for (const py::Object& element : attempts) {
      const TrackedAttempt attempt = TrackedAttempt::of(element);
      renewed += db.execute(RENEW_ATTEMPT, now, expires, attempt.job_id, attempt.account_key,
                            attempt.generation, execution_owner);
    }
    return renewed;
  });
}

// Renews by owner alone, including tasks that the owner has stopped working on, unlike
// renew_active_execution_leases, which checks each attempt.
std::int64_t Store::renew_execution_leases(py::Str execution_owner, double lease_seconds) const {
  const py::Str now = now_iso();
  sql::Connection db = connect();
  return db.execute(R"(
    UPDATE seller_sprite_task_queue SET heartbeat_at = ?, lease_expires_at = ?
    WHERE status = 'running' AND execution_owner = ?)",
                    now, future_iso(lease_seconds), execution_owner);
}

// Gives the accounts now busy in the scope. Tasks with a NULL or empty key are running too, but
// name no account and are left out.
py::Set Store::running_account_keys(py::Str queue_scope) const {
  std::vector<sql::Row> rows;
  {
    sql::Connection db = connect();
    rows = db.query(R"(
      SELECT DISTINCT assigned_account_key FROM seller_sprite_task_queue
      WHERE queue_scope = ? AND status = 'running' AND assigned_account_key IS NOT NULL)",
                    queue_scope);
  }
  py::Set keys;
  for (const py::Str& key : texts_of(rows)) {
    if (!key.empty()) keys.add(key);
  }
  return keys;
}

// The shared path of recovery, shutdown and reset, which differ only in the condition and the
// recorded reason. The condition becomes part of the statement, and each caller limits it to
// running tasks. Task, run record and progress event change in one transaction.
std::int64_t Store::requeue_running_tasks(const py::Str& where, const py::List& values,
                                          const char* retry_reason) const {
  const py::Str now = now_iso();
  return immediate([&](sql::Connection& db) {
    const std::vector<py::Str> job_ids =
        texts_of(db.query("SELECT job_id FROM seller_sprite_task_queue WHERE " + where, values));
    if (job_ids.empty()) return std::int64_t{0};
    const py::Str ids = "(" + sql::placeholders(job_ids.size()) + ")";
    // The two updates open with different values, a reason and a time against a time alone, so
    // each needs its own list before the same ids follow.
    py::List task_values{retry_reason, now};
    py::List run_values{now};
    for (const py::Str& job_id : job_ids) {
      task_values.append(job_id);
      run_values.append(job_id);
    }
    // The generation rises even though nobody holds the task now. An attempt holding 5 finds 6 in
    // the row, so its late writes by generation miss; the next claim makes it 7.
    db.execute(py::Str(R"(
      UPDATE seller_sprite_task_queue SET status = 'queued', started_at = NULL,
        finished_at = NULL, assigned_account = NULL, assigned_account_key = NULL,
        worker_key = NULL, assignment_generation = assignment_generation + 1,
        last_error_code = NULL, last_failed_account_key = NULL, retry_reason = ?,
        error_json = NULL, execution_owner = NULL, heartbeat_at = NULL, lease_expires_at = NULL,
        progress_stage = 'queued', progress_at = ?, progress_sequence = progress_sequence + 1
      WHERE job_id IN )") +
                   ids + " AND status = 'running'",
               task_values);
    // Only a run still marked running goes back to queued, so one that already has a final result
    // keeps it.
    db.execute(py::Str(R"(
      UPDATE seller_sprite_mcp_runs SET result_state = 'queued', started_at = NULL,
        finished_at = NULL, error_json = NULL, updated_at = ?
      WHERE job_id IN )") +
                   ids + " AND result_state = 'running'",
               run_values);
    const py::Dict queued{{"outcome", "queued"}};
    for (const py::Str& job_id : job_ids) append_progress_event(db, job_id, "queued", now, queued);
    return static_cast<std::int64_t>(job_ids.size());
  });
}

// The current time fills the single placeholder in EXPIRED. SQLite's datetime turns both sides
// into UTC: a lease until 12:00+02:00 is 10:00 UTC and has expired at 10:30+00:00, though its text
// sorts later. A lease text that cannot be parsed gives NULL and counts as expired.
std::int64_t Store::recover_expired_running_tasks() const {
  return requeue_running_tasks(EXPIRED, py::List{now_iso()}, LEASE_EXPIRED);
}

// Gives back the owner's tasks at once, even those whose lease still runs, so they need not wait
// for it to expire.
std::int64_t Store::release_running_tasks(py::Str execution_owner) const {
  return requeue_running_tasks("status = 'running' AND execution_owner = ?",
                               py::List{execution_owner}, SERVICE_RESTART);
}

// Without a cut-off, or with an empty one, every running task in all scopes is re-queued, whoever
// holds it. With one, a task that has no start time is left alone.
std::int64_t Store::reset_running_tasks(std::optional<py::Str> before_started_at) const {
  if (!before_started_at || before_started_at->empty()) {
    return requeue_running_tasks("status = 'running'", py::List{}, MANUAL_REQUEUE);
  }
  return requeue_running_tasks("status = 'running' AND started_at IS NOT NULL AND started_at <= ?",
                               py::List{*before_started_at}, MANUAL_REQUEUE);
}

// Writes only while the caller still holds the task. After a re-queue or failover the generation
// has moved on, so the old attempt gets false and cannot overwrite the id.
bool Store::save_listing_analysis_task_id(py::Str job_id, py::Str task_id, py::Str execution_owner,
                                          std::int64_t generation) const {
  sql::Connection db = connect();
  return db.execute(R"(
    UPDATE seller_sprite_task_queue SET remote_task_id = ?
    WHERE job_id = ? AND status = 'running' AND execution_owner = ?
      AND assignment_generation = ?)",
                    task_id, job_id, execution_owner, generation) == 1;
}

// Works for a task in any status, so a later attempt can find the remote id that an earlier one
// saved. An unknown job raises an error.
py::Object Store::get_listing_analysis_task_id(py::Str job_id) const {
  std::optional<sql::Row> row;
  {
    sql::Connection db = connect();
    row = db.query_one("SELECT remote_task_id FROM seller_sprite_task_queue WHERE job_id = ?",
                       job_id);
  }
  if (!row) throw missing(MISSING_TASK, job_id);
  const py::Object task_id = (*row)["remote_task_id"];
  // A task that exists but has no remote id yet, whether NULL or empty, gives None.
  return task_id.truthy() ? py::Object(task_id.str()) : py::None;
}

}  // namespace kelvra::halvard
