// A claim hands the oldest eligible queued task to one worker and account, under a lease and a new
// assignment generation. Claimers in every process are serialised by the write lock, and the
// unique index of one running task per scope and account stands behind their conditions.
#include "clocks.h"
#include "store.h"

namespace kelvra::halvard {
namespace {

// Ends in an open WHERE, to which assign adds the condition. Its seven placeholders are bound
// before those of the condition. Raising the generation here makes writes that name an earlier
// generation miss the row.
constexpr const char* ASSIGN = R"(
  UPDATE seller_sprite_task_queue SET status = 'running', started_at = ?, assigned_account = ?,
    assigned_account_key = ?, worker_key = ?, assignment_generation = assignment_generation + 1,
    execution_owner = ?, heartbeat_at = ?, lease_expires_at = ?
  WHERE )";

// Any running task in the scope, of whatever kind or account, blocks this claim, so a scope
// claimed only this way runs one task at a time. The lowest id counts as the oldest.
constexpr const char* NEXT_ANY = R"(
  SELECT queued.id, queued.job_id FROM seller_sprite_task_queue AS queued
  WHERE queued.queue_scope = ? AND queued.status = 'queued' AND queued.account_route = 'shared_pool'
    AND NOT EXISTS (
      SELECT 1 FROM seller_sprite_task_queue AS running
      WHERE running.queue_scope = queued.queue_scope AND running.status = 'running')
  ORDER BY queued.id ASC LIMIT 1)";

// A generic run without an account key predates accounts, and holds the whole scope.
constexpr const char* NEXT_GENERIC = R"(
  SELECT queued.id, queued.job_id FROM seller_sprite_task_queue AS queued
  WHERE queued.queue_scope = ? AND queued.task_kind = 'generic' AND queued.status = 'queued'
    AND queued.account_route = 'shared_pool'
    AND NOT EXISTS (
      SELECT 1 FROM seller_sprite_task_queue AS running
      WHERE running.queue_scope = queued.queue_scope AND running.status = 'running'
        AND ((running.task_kind = 'generic' AND running.assigned_account_key IS NULL)
             OR running.assigned_account_key = ?))
  ORDER BY queued.id ASC LIMIT 1)";

// Two things block a candidate: a running listing analysis anywhere in the scope, or any running
// task on the given account. If account A runs a generic task, a claim for A finds nothing, while
// one for B can still succeed as long as no listing analysis is running.
constexpr const char* NEXT_LISTING_ANALYSIS = R"(
  SELECT queued.id, queued.job_id FROM seller_sprite_task_queue AS queued
  WHERE queued.queue_scope = ? AND queued.task_kind = 'listing_analysis'
    AND queued.status = 'queued' AND queued.account_route = 'shared_pool'
    AND NOT EXISTS (
      SELECT 1 FROM seller_sprite_task_queue AS running
      WHERE running.queue_scope = queued.queue_scope AND running.status = 'running'
        AND (running.task_kind = 'listing_analysis' OR running.assigned_account_key = ?))
  ORDER BY queued.id ASC LIMIT 1)";

// All conditions are tested inside the UPDATE itself, against the row being updated: the task
// still waits for exactly this account, the account is idle in the scope, and the scope has room.
// With a limit of 2, one running dedicated task passes (1 < 2) and two do not.
constexpr const char* USER_BINDING_GUARD = R"(
  job_id = ? AND status = 'queued' AND account_route = 'user_binding'
  AND requested_account_id = ? AND requested_account_key = ?
  AND NOT EXISTS (
    SELECT 1 FROM seller_sprite_task_queue AS running
    WHERE running.queue_scope = seller_sprite_task_queue.queue_scope
      AND running.status = 'running' AND running.assigned_account_key = ?)
  AND (
    SELECT COUNT(*) FROM seller_sprite_task_queue AS running
    WHERE running.queue_scope = seller_sprite_task_queue.queue_scope
      AND running.status = 'running' AND running.account_route = 'user_binding') < ?)";

constexpr py::Import IntegrityError{"sqlite3", "IntegrityError"};

// An empty owner counts as none. Worker key "w1" then gives "worker:w1", so a claimed row has an
// owner; the expiry check in leases.cpp treats a running task without one as expired at once.
py::Str claim_owner(const std::optional<py::Str>& execution_owner, const py::Str& worker_key) {
  if (execution_owner && !execution_owner->empty()) return *execution_owner;
  return "worker:" + worker_key;
}

// Returns whether exactly one row was taken. Where the unique index may refuse the row, its refusal
// is a race lost to another claimer.
bool assign(sql::Connection& db, const Claimant& claimant, const py::Str& where,
            const py::List& guard_values, bool refused_by_index_is_lost) {
  // The order must follow the placeholders of ASSIGN: start, account, account key, worker, owner,
  // heartbeat, lease end.
  py::List values{now_iso(),
                  claimant.assigned_account,
                  claimant.account_key,
                  claimant.worker_key,
                  claim_owner(claimant.execution_owner, claimant.worker_key),
                  now_iso(),
                  future_iso(claimant.lease_seconds)};
  values.extend(guard_values);
  const py::Str statement = py::Str(ASSIGN) + where;
  // Without the flag an IntegrityError is not absorbed here, so a refusal by the index surfaces as
  // an error instead of a lost race.
  if (!refused_by_index_is_lost) return db.execute(statement, values) == 1;
  // A refusal by the index and an update that matched no row both end as false, and the caller
  // treats them alike.
  const auto changed = py::caught([&] { return db.execute(statement, values); }, IntegrityError);
  return changed.ok() && changed.value() == 1;
}

}  // namespace

// Must follow a successful assign in the same transaction, because the update only touches a
// running row. The row and its progress event share one timestamp.
void record_claim_progress(sql::Connection& db, std::int64_t task_id) {
  const py::Str progress_at = now_iso();
  db.execute(R"(
    UPDATE seller_sprite_task_queue SET progress_stage = 'claimed', progress_at = ?,
      progress_sequence = progress_sequence + 1
    WHERE id = ? AND status = 'running')",
             progress_at, task_id);
  const py::Object job_id =
      db.query_value("SELECT job_id FROM seller_sprite_task_queue WHERE id = ?", task_id);
  append_progress_event(db, job_id.str(), "claimed", progress_at, py::Dict());
}

// The common path of the three shared-pool claims: find a candidate, assign it, record the
// progress, return its status. None means either that nothing was eligible or that the assignment
// did not take the row. Everything happens in one immediate transaction, so no other claimer can
// act between the search and the update.
py::Object Store::claim(const char* candidate_sql, const py::List& candidate_values,
                        const Claimant& claimant, bool refused_by_index_is_lost) const {
  return immediate([&](sql::Connection& db) -> py::Object {
    const auto candidate = db.query_one(candidate_sql, candidate_values);
    if (!candidate) return py::None;
    const std::int64_t id = (*candidate)["id"].to_int();
    // The status is tested again in the update, so a row that is not queued can never be assigned,
    // whatever the candidate query returned.
    const py::Str where = "id = ? AND status = 'queued'";
    if (!assign(db, claimant, where, py::List{id}, refused_by_index_is_lost)) return py::None;
    record_claim_progress(db, id);
    return status_from(db, (*candidate)["job_id"].str());
  });
}

// The account key is optional here. Without one the row keeps a NULL key, and if it is a generic
// task, NEXT_GENERIC then regards the whole scope as taken until it stops running.
py::Object Store::claim_next(py::Str queue_scope, py::Str worker_key, py::Str assigned_account,
                             std::optional<py::Str> account_key,
                             std::optional<py::Str> execution_owner, double lease_seconds) const {
  // The fields are filled by position and several are plain texts, so a swapped pair would compile
  // and store the wrong account or worker.
  const Claimant claimant{worker_key, assigned_account, account_key, execution_owner,
                          lease_seconds};
  return claim(NEXT_ANY, py::List{queue_scope}, claimant, false);
}

// Takes the account key second and the worker key last of the four texts, the reverse of
// claim_next_listing_analysis. Several accounts can run generic tasks side by side in one scope,
// and a refusal by the unique index is reported as None.
py::Object Store::claim_next_generic_for_account(py::Str queue_scope, py::Str account_key,
                                                 py::Str assigned_account, py::Str worker_key,
                                                 std::optional<py::Str> execution_owner,
                                                 double lease_seconds) const {
  const Claimant claimant{worker_key, assigned_account, account_key, execution_owner,
                          lease_seconds};
  return claim(NEXT_GENERIC, py::List{queue_scope, account_key}, claimant, true);
}

// The account key is bound twice over the claim: in the candidate query to test that the account
// is idle, and in the assignment to mark it busy.
py::Object Store::claim_next_listing_analysis(py::Str queue_scope, py::Str worker_key,
                                              py::Str assigned_account, py::Str account_key,
                                              std::optional<py::Str> execution_owner,
                                              double lease_seconds) const {
  const Claimant claimant{worker_key, assigned_account, account_key, execution_owner,
                          lease_seconds};
  return claim(NEXT_LISTING_ANALYSIS, py::List{queue_scope, account_key}, claimant, false);
}

// Only proposes a task: it reads without the write lock and claims nothing, so the answer may be
// stale at once. claim_user_binding_task tests the conditions again. Tasks whose account is busy
// are passed over, so one busy account does not hold up later tasks of others. The limit on active
// tasks is not considered here.
py::Object Store::next_user_binding_candidate(py::Str queue_scope) const {
  constexpr const char* NEXT = R"(
    SELECT queued.job_id, queued.task_kind, queued.expected_user_email,
      queued.requested_account_id, queued.requested_account_key
    FROM seller_sprite_task_queue AS queued
    WHERE queued.queue_scope = ? AND queued.status = 'queued'
      AND queued.account_route = 'user_binding'
      AND NOT EXISTS (
        SELECT 1 FROM seller_sprite_task_queue AS running
        WHERE running.queue_scope = queued.queue_scope AND running.status = 'running'
          AND running.assigned_account_key = queued.requested_account_key)
    ORDER BY queued.id ASC LIMIT 1)";
  sql::Connection db = connect();
  const auto row = db.query_one(NEXT, queue_scope);
  if (!row) return py::None;
  return py::Dict{{"job_id", (*row)["job_id"]},
                  {"task_kind", (*row)["task_kind"]},
                  {"expected_user_email", (*row)["expected_user_email"]},
                  {"requested_account_id", (*row)["requested_account_id"]},
                  {"requested_account_key", (*row)["requested_account_key"]}};
}

// Claims one named task, normally the one that next_user_binding_candidate proposed. None covers
// every failed condition without telling which: task gone, other account requested, account busy,
// or limit reached.
py::Object Store::claim_user_binding_task(py::Str job_id, py::Str account_id, py::Str account_key,
                                          py::Str assigned_account, py::Str worker_key,
                                          py::Int max_active_tasks,
                                          std::optional<py::Str> execution_owner,
                                          double lease_seconds) const {
  // The limit is at least 1: 0 and -3 become 1, while 4 stays 4. Otherwise the count could never
  // be below it and no dedicated task would start.
  const py::Object limit = max_active_tasks > 1 ? py::Object(max_active_tasks) : py::Object(1);
  const Claimant claimant{worker_key, assigned_account, account_key, execution_owner,
                          lease_seconds};
  // The account key appears twice because the guard compares it with the requested key and again
  // with the keys of running tasks.
  const py::List guard{job_id, account_id, account_key, account_key, limit};
  return immediate([&](sql::Connection& db) -> py::Object {
    if (!assign(db, claimant, USER_BINDING_GUARD, guard, true)) return py::None;
    // The guard works by job id, but the progress is recorded by row id, so the id is looked up
    // once the row is taken.
    const py::Object id =
        db.query_value("SELECT id FROM seller_sprite_task_queue WHERE job_id = ?", job_id);
    record_claim_progress(db, id.to_int());
    return status_from(db, job_id);
  });
}

}  // namespace kelvra::halvard
