// A running task whose account failed moves straight to a standby account, under a new
// generation, so that every later write of the failed attempt is refused.
#include "clocks.h"
#include "records.h"
#include "store.h"

namespace kelvra::halvard {
namespace {

// The status stays None for the two refusals; only a completed reassignment carries one.
py::Object result(const char* outcome, const py::Object& status = py::None) {
  return FailoverReassignmentResult(outcome, py::arg("status") = status);
}

}  // namespace

// The task stays running throughout and never returns to the queue, so no other worker can claim
// it in between. Owner, start time and lease are left as they were; the account, worker and
// generation change.
py::Object Store::reassign_task_for_failover(py::Str job_id, py::Str current_account_key,
                                             std::int64_t current_generation,
                                             py::Str replacement_account_key,
                                             py::Str replacement_account, py::Str worker_key,
                                             py::Str error_code, py::Str retry_reason) const {
  const py::Str now = now_iso();
  return immediate([&](sql::Connection& db) {
    // The caller must still hold the attempt it reports as failed. If it holds generation 3 and
    // the row is already at 4, nothing matches and the result is "stale_attempt".
    const auto current = db.query_one(R"(
      SELECT queue_scope FROM seller_sprite_task_queue
      WHERE job_id = ? AND status = 'running' AND assigned_account_key = ?
        AND assignment_generation = ?)",
                                      job_id, current_account_key, current_generation);
    if (!current) return result("stale_attempt");
    // The standby account must be idle in the same scope. The task itself is left out of the
    // search, since its own running row says nothing about other work on that account.
    const auto busy = db.query_one(R"(
      SELECT 1 FROM seller_sprite_task_queue
      WHERE queue_scope = ? AND status = 'running' AND assigned_account_key = ? AND job_id != ?
      LIMIT 1)",
                                   (*current)["queue_scope"], replacement_account_key, job_id);
    if (busy) return result("replacement_busy");
    // Repeats the conditions of the first query, so only the attempt that was checked can be
    // moved. Generation 3 becomes 4, and the key of the failed account is kept beside the error
    // code.
    const std::int64_t changed = db.execute(
        R"(
      UPDATE seller_sprite_task_queue SET assigned_account = ?, assigned_account_key = ?,
        worker_key = ?, assignment_generation = assignment_generation + 1,
        failover_count = failover_count + 1, last_error_code = ?, last_failed_account_key = ?,
        retry_reason = ?, progress_stage = 'reassigned', progress_at = ?,
        progress_sequence = progress_sequence + 1
      WHERE job_id = ? AND status = 'running' AND assigned_account_key = ?
        AND assignment_generation = ?)",
        replacement_account, replacement_account_key, worker_key, error_code, current_account_key,
        retry_reason, now, job_id, current_account_key, current_generation);
    if (changed != 1) return result("stale_attempt");
    // The event is added in the same transaction, so it exists exactly when the move does.
    append_progress_event(db, job_id, "reassigned", now, py::Dict{{"outcome", "reassigned"}});
    return result("reassigned", status_from(db, job_id));
  });
}

}  // namespace kelvra::halvard
