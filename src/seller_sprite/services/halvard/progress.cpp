// The progress timeline: one event per change of a task's stage, numbered 1, 2, 3, … per task.
// Its metadata keeps only a few monitoring fields of fixed vocabularies, so that no account,
// request, file or error text reaches it.
#include "clocks.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

constexpr const char* INSERT_EVENT = R"(
  INSERT INTO seller_sprite_task_progress_events
    (job_id, progress_stage, progress_at, progress_sequence, assignment_generation, metadata_json)
  VALUES (?, ?, ?, ?, ?, ?))";

bool is_count(const py::Object& value) { return value.is_int() && value >= py::Object(0); }

// `str(value or "")`, stripped, in the case of its vocabulary; None when it is not a member.
template <std::size_t N>
std::optional<py::Str> member(const py::Object& value, const std::array<const char*, N>& words,
                              bool upper) {
  const py::Str stripped = value.text().strip();
  const py::Str text = upper ? stripped.upper() : stripped.lower();
  for (const char* word : words) {
    if (text == py::Str(word)) return text;
  }
  return py::None;
}

py::Dict sanitized(const std::optional<py::Dict>& metadata) {
  py::Dict kept;
  if (!metadata) return kept;
  const auto [attempt_key, total_key, status_key, outcome_key] = TASK_PROGRESS_METADATA_FIELDS;
  for (const char* key : {attempt_key, total_key}) {
    const py::Object value = metadata->get(key);
    if (is_count(value)) kept.set(key, value);
  }
  if (const auto status = member(metadata->get(status_key), TASK_PROGRESS_POLL_STATUSES, true)) {
    kept.set(status_key, *status);
  }
  if (const auto outcome = member(metadata->get(outcome_key), TASK_PROGRESS_OUTCOMES, false)) {
    kept.set(outcome_key, *outcome);
  }
  return kept;
}

py::Dict event_to_dict(const sql::Row& row) {
  const py::Object metadata = row["metadata_json"];
  return {{"job_id", row["job_id"].str()},
          {"stage", row["progress_stage"].str()},
          {"progress_at", row["progress_at"]},
          {"sequence", row["progress_sequence"].to_int()},
          {"assignment_generation", row["assignment_generation"].to_int()},
          {"metadata", json::parse(metadata.truthy() ? metadata.str() : py::Str("{}"))}};
}

}  // namespace

void append_progress_event(sql::Connection& db, const py::Str& job_id, const py::Str& stage,
                           const py::Str& progress_at, const py::Dict& metadata) {
  const auto task = db.query_one(R"(
    SELECT assignment_generation, progress_sequence FROM seller_sprite_task_queue
    WHERE job_id = ?)",
                                 job_id);
  if (!task) throw missing(MISSING_TASK, job_id);
  db.execute(INSERT_EVENT, job_id, stage, progress_at, (*task)["progress_sequence"].to_int(),
             (*task)["assignment_generation"].to_int(), json::dump(sanitized(metadata)));
}

bool Store::update_task_progress(py::Str job_id, py::Str account_key, std::int64_t generation,
                                 py::Str execution_owner, py::Str stage,
                                 std::optional<py::Dict> metadata) const {
  const auto known = member(stage, TASK_PROGRESS_STAGES, false);
  if (!known) throw missing(UNSUPPORTED_STAGE, stage);
  const py::Str normalized = *known;
  const py::Str progress_at = now_iso();
  const py::Dict kept = sanitized(metadata);
  return immediate([&](sql::Connection& db) {
    const std::int64_t changed =
        db.execute(R"(
      UPDATE seller_sprite_task_queue SET progress_stage = ?, progress_at = ?,
        progress_sequence = progress_sequence + 1
      WHERE job_id = ? AND status = 'running' AND assigned_account_key = ?
        AND assignment_generation = ? AND execution_owner = ?)",
                   normalized, progress_at, job_id, account_key, generation, execution_owner);
    if (changed != 1) return false;
    append_progress_event(db, job_id, normalized, progress_at, kept);
    return true;
  });
}

py::List Store::list_task_progress_events(py::Str job_id, py::Int limit) const {
  constexpr std::int64_t MOST = 500;
  std::vector<sql::Row> rows;
  {
    sql::Connection db = connect();
    rows = db.query(R"(
      SELECT job_id, progress_stage, progress_at, progress_sequence, assignment_generation,
        metadata_json
      FROM seller_sprite_task_progress_events WHERE job_id = ?
      ORDER BY progress_sequence ASC, id ASC LIMIT ?)",
                    job_id, limit.clamp(1, MOST));
  }
  return py::List::from(rows, event_to_dict);
}

}  // namespace kelvra::halvard
