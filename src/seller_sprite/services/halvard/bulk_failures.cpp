// Failing many tasks at once: the queued tasks of a dedicated account that can no longer be used,
// and the operators' bulk abort. Selection, updates and events share one immediate transaction,
// and caller values only ever travel as bound parameters.
#include "clocks.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// Yields only the bracketed placeholders, so the same number of ids must be bound after it.
// fail_where returns early when nothing was selected, so it never asks for an empty list.
py::Str in_list(std::size_t count) { return "(" + sql::placeholders(count) + ")"; }

// The fixed values go first because the SET placeholders precede the IN list in both statements
// that use this.
py::List bound(std::initializer_list<py::Object> first, const std::vector<py::Str>& job_ids) {
  py::List values(first);
  for (const py::Str& job_id : job_ids) values.append(job_id);
  return values;
}

// Selects the job ids and fails their tasks; returns how many.
std::int64_t fail_where(const Store& store, const py::Str& select, const py::List& values,
                        const py::Str& error_json) {
  // The selection runs under the write lock that the updates need, so no claimer can take a
  // selected task before it is marked failed.
  return store.immediate([&](sql::Connection& db) {
    const std::vector<py::Str> job_ids = texts_of(db.query(select, values));
    if (job_ids.empty()) return std::int64_t{0};
    fail_selected_tasks(db, job_ids, error_json, now_iso());
    return static_cast<std::int64_t>(job_ids.size());
  });
}

}  // namespace

// Works inside the caller's transaction and matches by job id alone, without looking at the status
// again. The caller must therefore have selected the ids in that same transaction.
void fail_selected_tasks(sql::Connection& db, const std::vector<py::Str>& job_ids,
                         const py::Str& error_json, const py::Str& now) {
  const py::Str ids = in_list(job_ids.size());
  // Besides the status, this clears the credential references, the session and the expected user,
  // so a failed task no longer carries them.
  db.execute(py::Str(R"(
    UPDATE seller_sprite_task_queue SET status = 'failed', finished_at = ?, error_json = ?,
      credential_scope = NULL, runtime_auth_required = 0, expected_user_email = NULL,
      session_id = NULL, jwt = NULL, progress_stage = 'failed', progress_at = ?,
      progress_sequence = progress_sequence + 1
    WHERE job_id IN )") +
                 ids,
             bound({now, error_json, now}, job_ids));
  // The error comes before the two times here, unlike in the task update. A job without a run row
  // simply matches nothing.
  db.execute(py::Str(R"(
    UPDATE seller_sprite_mcp_runs SET result_state = 'failed', error_json = ?, finished_at = ?,
      updated_at = ?
    WHERE job_id IN )") +
                 ids,
             bound({error_json, now, now}, job_ids));
  const py::Dict failed{{"outcome", "failed"}};
  for (const py::Str& job_id : job_ids) append_progress_event(db, job_id, "failed", now, failed);
}

// The where text becomes part of the statement, so it must be a constant fragment whose
// placeholders match values in number and order.
std::int64_t Store::fail_queued_user_binding(const char* where, const py::List& values,
                                             const py::Str& reason) const {
  const py::Str select = py::Str(R"(
    SELECT job_id FROM seller_sprite_task_queue
    WHERE status = 'queued' AND account_route = 'user_binding' AND )") +
                         where;
  return fail_where(*this, select, values, error_json(DEDICATED_ACCOUNT_UNAVAILABLE, reason));
}

// False means that the job is unknown, no longer queued, or routed to the shared pool.
bool Store::fail_queued_user_binding_task(py::Str job_id, py::Str reason) const {
  return fail_queued_user_binding("job_id = ?", py::List{job_id}, reason) == 1;
}

// The given address is stripped and both sides are lowered, so neither case nor outer spaces in
// the argument matter.
std::int64_t Store::fail_queued_user_binding_tasks(py::Str user_email, py::Str reason) const {
  return fail_queued_user_binding("LOWER(expected_user_email) = LOWER(?)",
                                  py::List{user_email.strip()}, reason);
}

// Conditions and values grow in step. A state, a cut-off and two job ids give three conditions
// joined by AND and four bound values. A filter that is absent or empty adds no condition, so the
// state alone then selects the tasks.
std::int64_t Store::fail_tasks(py::Str state, std::optional<py::List> job_ids,
                               std::optional<py::Str> before, py::Str reason) const {
  std::vector<py::Str> conditions{"status = ?"};
  py::List values{state};
  if (before && !before->empty()) {
    conditions.emplace_back("created_at <= ?");
    values.append(*before);
  }
  if (job_ids && !job_ids->empty()) {
    conditions.push_back("job_id IN " + in_list(job_ids->size()));
    values.extend(*job_ids);
  }
  const py::Str select =
      "SELECT job_id FROM seller_sprite_task_queue WHERE " + py::Str(" AND ").join(conditions);
  return fail_where(*this, select, values, error_json(QUEUE_ABORTED, reason));
}

}  // namespace kelvra::halvard
