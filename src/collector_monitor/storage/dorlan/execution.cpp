/*
 * Builds one ExecutionState per account from the queue database. `read_execution_state` first
 * settles the account keys, then runs four queries restricted to those keys within the same read,
 * and folds the rows into the states afterwards. Tasks are folded before events, because an event
 * only fills in a name that the tasks left empty and only replaces a task failure that is older
 * than itself.
 */
#include <unordered_map>
#include <unordered_set>

#include "extension/clock.h"
#include "reads.h"
#include "sources.h"

namespace kelvra::dorlan {
namespace {

// Times are the queue store's texts and are compared as text here.
constexpr const char* DISCOVER = R"(
  SELECT account_key, MAX(observed_at) AS latest_at FROM (
    SELECT assigned_account_key AS account_key,
      COALESCE(finished_at, started_at, '') AS observed_at
    FROM {tasks} WHERE assigned_account_key IS NOT NULL
    UNION ALL
    SELECT account_key, created_at AS observed_at FROM {events} WHERE account_key IS NOT NULL
    UNION ALL
    SELECT account_key, expires_at AS observed_at FROM {quarantine}
    WHERE account_key IS NOT NULL)
  GROUP BY account_key ORDER BY latest_at DESC, account_key ASC LIMIT ?)";

// Counted apart from TASKS, which returns only a capped number of running rows per account. An
// account with no running task yields no row and keeps its default of 0.
constexpr const char* RUNNING_COUNTS = R"(
  SELECT assigned_account_key, COUNT(*) AS active_task_count FROM {tasks}
  WHERE status = 'running' AND assigned_account_key IN ({keys})
  GROUP BY assigned_account_key)";

// Per account: its latest running tasks, its latest success and its latest failure.
constexpr const char* TASKS = R"(
  SELECT job_id, status, assigned_account, assigned_account_key, started_at, finished_at,
    last_error_code
  FROM (
    SELECT job_id, status, assigned_account, assigned_account_key, started_at, finished_at,
      last_error_code,
      ROW_NUMBER() OVER (
        PARTITION BY assigned_account_key, status
        ORDER BY CASE WHEN status = 'running' THEN started_at ELSE finished_at END DESC,
          job_id ASC) AS account_rank
    FROM {tasks}
    WHERE assigned_account_key IN ({keys}) AND status IN ('running', 'succeeded', 'failed'))
  WHERE (status = 'running' AND account_rank <= ?)
    OR (status IN ('succeeded', 'failed') AND account_rank = 1)
  ORDER BY assigned_account_key ASC, status ASC, account_rank ASC)";

// Per account: its latest failure event and its latest other event.
constexpr const char* EVENTS = R"(
  SELECT created_at, event_type, account_key, account_name, masked_username, job_id, error_code
  FROM (
    SELECT created_at, event_type, account_key, account_name, masked_username, job_id,
      error_code,
      ROW_NUMBER() OVER (
        PARTITION BY account_key,
          CASE WHEN substr(event_type, -7) = '_failed' THEN 1 ELSE 0 END
        ORDER BY created_at DESC) AS account_rank
    FROM {events} WHERE account_key IN ({keys}))
  WHERE account_rank = 1
  ORDER BY account_key ASC, created_at DESC)";

// The greatest expiry is enough, since a single entry still in force quarantines the account.
constexpr const char* QUARANTINES = R"(
  SELECT account_key, MAX(expires_at) AS expires_at FROM {quarantine}
  WHERE account_key IN ({keys}) GROUP BY account_key ORDER BY expires_at DESC)";

// Must agree with the seven characters that `substr(event_type, -7)` compares in EVENTS; otherwise
// the row ranked there as the latest failure is not the one `fold_event` accepts.
constexpr const char* FAILED_SUFFIX = "_failed";

// Fills in table names and one placeholder per key; the key values are bound when the query runs,
// and their number must equal `keys`. DISCOVER has no key list, so it is built with 0.
py::Str statement(const char* pattern, std::size_t keys) {
  return py::format(pattern, py::arg("tasks") = TASK_TABLE, py::arg("events") = ACCOUNT_EVENT_TABLE,
                    py::arg("quarantine") = QUARANTINE_TABLE,
                    py::arg("keys") = sql::placeholders(keys));
}

// Only None and the empty string count as empty; a value of another type, such as 0, is kept and
// written as text.
bool is_empty(const py::Object& value) {
  return value.is_none() || (value.is<py::Str>() && value.as<py::Str>().empty());
}

std::optional<py::Str> text_unless_empty(const py::Object& value) {
  if (is_empty(value)) return py::None;
  return value.str();
}

// Joins the preferred keys with the discovered ones, without repeats. With preferred A and B,
// limit 3 and discovered B, C, D, the second B is skipped and D is cut, which leaves A, B, C.
// Discovery can ask for just `limit` rows because a row lost as a repeat is one whose key already
// holds a place.
std::vector<py::Str> target_keys(sql::Connection& db, const std::vector<py::Str>& preferred,
                                 std::int64_t limit) {
  std::vector<py::Str> keys;
  std::unordered_set<py::Str> seen;
  const auto add = [&](const py::Str& key) {
    if (seen.insert(key).second) keys.push_back(key);
  };
  for (const py::Str& key : preferred) add(key);
  for (const sql::Row& row : db.query(statement(DISCOVER, 0), limit)) add(row["account_key"].str());
  if (keys.size() > static_cast<std::size_t>(limit)) keys.resize(limit);
  return keys;
}

struct Rows {
  std::vector<sql::Row> counts, tasks, events, quarantines;
};

void fold_task(ExecutionState& state, const sql::Row& row) {
  // Rows of an account arrive ordered by status text: failed, running, succeeded. The first
  // non-empty name wins, so a failed task's name comes before a running one's.
  if (!is_empty(row["assigned_account"]) && state.name.empty()) {
    state.name = row["assigned_account"].str();
  }
  const py::Str status = row["status"].str();
  const py::Str job_id = row["job_id"].str();
  if (status == py::Str("running")) {
    // Rows come by rank, so the task started last is first in the list.
    state.active_tasks.push_back(job_id);
  } else if (status == py::Str("succeeded") && !state.last_success) {
    state.last_success = Outcome{row["finished_at"].str(), job_id, py::None};
  } else if (status == py::Str("failed") && !state.last_failure) {
    const auto code = text_unless_empty(row["last_error_code"]);
    // A failure needs a code, so a null or empty one becomes TASK_FAILED.
    state.last_failure = Outcome{row["finished_at"].str(), job_id, code.value_or("TASK_FAILED")};
  }
}

void fold_event(ExecutionState& state, const sql::Row& row) {
  // EVENTS gives at most two rows per account, the newer first, so the newer event has the first
  // say on name and username.
  if (state.name.empty()) state.name = text_unless_empty(row["account_name"]).value_or("");
  if (state.username.empty()) {
    state.username = text_unless_empty(row["masked_username"]).value_or("");
  }
  // Checked only after the names are taken, since an event that is no failure may still name the
  // account.
  if (!row["event_type"].str().ends_with(FAILED_SUFFIX)) return;
  const auto code = text_unless_empty(row["error_code"]);
  Outcome candidate{row["created_at"].str(), text_unless_empty(row["job_id"]),
                    code.value_or("ACCOUNT_FAILED")};
  // On equal times the task's failure stays, because `is_later` is strict.
  if (is_later(candidate, state.last_failure)) state.last_failure = std::move(candidate);
}

}  // namespace

Keyed<ExecutionState> read_execution_state(const py::Path& queue_db,
                                           const std::vector<py::Str>& preferred_keys,
                                           std::int64_t limit, const py::Object& clock) {
  // Declared outside the read because the states are built from it, in the same order, after the
  // read is over.
  std::vector<py::Str> keys;
  const Rows rows = read_source(queue_db, queue_contract(), [&](sql::Connection& db) {
    keys = target_keys(db, preferred_keys, limit);
    if (keys.empty()) return Rows{};
    const py::List bound = py::List::from(keys);
    py::List with_cap = py::List::from(keys);
    // The cap belongs to the last `?` of TASKS, behind the key list, so it has to be appended
    // after the keys.
    with_cap.append(MAX_ACTIVE_TASKS_PER_ACCOUNT);
    return Rows{db.query(statement(RUNNING_COUNTS, keys.size()), bound),
                db.query(statement(TASKS, keys.size()), with_cap),
                db.query(statement(EVENTS, keys.size()), bound),
                db.query(statement(QUARANTINES, keys.size()), bound)};
  });
  Keyed<ExecutionState> states;
  if (keys.empty()) return states;
  for (const py::Str& key : keys) states.emplace_back(key, ExecutionState{});
  // Pointers are taken only now that `states` is complete; growing the vector afterwards could
  // move its elements and leave these pointers dangling.
  std::unordered_map<py::Str, ExecutionState*> state_of;
  for (auto& [key, state] : states) state_of.emplace(key, &state);
  // Every row carries one of the target keys.
  const auto of = [&](const sql::Row& row, const char* column) -> ExecutionState& {
    return *state_of.at(row[column].str());
  };
  for (const sql::Row& row : rows.counts) {
    const py::Object count = row["active_task_count"];
    of(row, "assigned_account_key").active_task_count = count.is_none() ? 0 : count.to_int();
  }
  for (const sql::Row& row : rows.tasks) fold_task(of(row, "assigned_account_key"), row);
  for (const sql::Row& row : rows.events) fold_event(of(row, "account_key"), row);
  // Read once, so that all quarantines are judged against the same moment.
  const py::DateTime now = py::DateTime::read(clock);
  for (const sql::Row& row : rows.quarantines) {
    // An expiry that has passed or cannot be parsed leaves the flag false.
    if (is_future(row["expires_at"].str(), now)) of(row, "account_key").quarantined = true;
  }
  return states;
}

}  // namespace kelvra::dorlan
