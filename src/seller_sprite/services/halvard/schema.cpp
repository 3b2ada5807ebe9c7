/*
 * Builds the queue database's tables and indexes, and upgrades files whose layout is older.
 * ensure_schema switches the file to WAL and then runs create_layout in one immediate transaction,
 * where each table is created if absent, given the columns it lacks, and only then indexed or
 * back-filled. The stored user_version decides how much the back-fills read: the whole task table
 * on a version mismatch, only queued and running rows otherwise. Store::create resolves the path,
 * prepares its directory and runs the same upgrade before it hands out the store.
 */
#include "schema.h"

#include "clocks.h"
#include "records.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// IF NOT EXISTS leaves an existing table exactly as it is, so a column added here reaches older
// files only if TASK_COLUMNS lists it too. AUTOINCREMENT never hands out an id twice, even after
// deletions, so id order is insertion order, which queue positions rely on.
constexpr const char* CREATE_TASKS = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_task_queue (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    job_id TEXT NOT NULL UNIQUE,
    queue_scope TEXT NOT NULL,
    task_kind TEXT NOT NULL DEFAULT 'generic',
    status TEXT NOT NULL,
    request_json TEXT NOT NULL,
    root_dir TEXT NOT NULL,
    created_at TEXT NOT NULL,
    started_at TEXT,
    finished_at TEXT,
    assigned_account TEXT,
    assigned_account_key TEXT,
    worker_key TEXT,
    assignment_generation INTEGER NOT NULL DEFAULT 0,
    failover_count INTEGER NOT NULL DEFAULT 0,
    last_error_code TEXT,
    last_failed_account_key TEXT,
    retry_reason TEXT,
    result_path TEXT,
    row_count INTEGER NOT NULL DEFAULT 0,
    export_json TEXT,
    error_json TEXT,
    credential_scope TEXT,
    runtime_auth_required INTEGER NOT NULL DEFAULT 0,
    expected_user_email TEXT,
    account_route TEXT NOT NULL DEFAULT 'shared_pool',
    requested_account_id TEXT,
    requested_account_key TEXT,
    session_id TEXT,
    jwt TEXT,
    execution_owner TEXT,
    heartbeat_at TEXT,
    lease_expires_at TEXT,
    remote_task_id TEXT,
    progress_stage TEXT NOT NULL DEFAULT 'queued',
    progress_at TEXT,
    progress_sequence INTEGER NOT NULL DEFAULT 0
  ))";

// UNIQUE on job_id allows one success event per task. The event's own id, not the task's, is the
// cursor that SELECT_FEED returns. SQLite applies the cascade only on connections that have
// foreign keys switched on.
constexpr const char* CREATE_SUCCESS_EVENTS = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_collection_success_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    job_id TEXT NOT NULL UNIQUE
      REFERENCES seller_sprite_task_queue(job_id) ON DELETE CASCADE,
    succeeded_at TEXT NOT NULL
  ))";

constexpr const char* INDEX_SUCCESS_EVENTS = R"(
  CREATE INDEX IF NOT EXISTS ix_seller_sprite_collection_success_events
  ON seller_sprite_collection_success_events (succeeded_at, id))";

// Within one scope an account key can belong to one running task at most, and SQLite itself
// refuses the second. With key A running in scope S, another row of S cannot become running with
// A, while the same key in another scope can. Queued and finished rows, and running rows without a
// key, are exempt.
constexpr const char* INDEX_RUNNING_ACCOUNT = R"(
  CREATE UNIQUE INDEX IF NOT EXISTS uq_seller_sprite_running_account
  ON seller_sprite_task_queue (queue_scope, assigned_account_key)
  WHERE status = 'running' AND assigned_account_key IS NOT NULL)";

// The live rows only: claims, positions and the upgrade stay as fast at a million finished rows
// as at none. A plain index on status would send the success feed's join through it.
constexpr const char* INDEX_LIVE_TASKS = R"(
  CREATE INDEX IF NOT EXISTS ix_seller_sprite_task_queue_live_status
  ON seller_sprite_task_queue (status)
  WHERE status = 'queued' OR status = 'running')";

// One record per job. NOT NULL is spelled out because SQLite otherwise accepts nulls in a primary
// key that is not an INTEGER one.
constexpr const char* CREATE_MCP_RUNS = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_mcp_runs (
    job_id TEXT NOT NULL PRIMARY KEY,
    user_email TEXT NOT NULL,
    scenario TEXT NOT NULL,
    mode TEXT NOT NULL,
    params_json TEXT NOT NULL,
    result_state TEXT NOT NULL,
    result_row_count INTEGER NOT NULL DEFAULT 0,
    result_export_format TEXT,
    result_export_filename TEXT,
    result_export_job_id TEXT,
    error_json TEXT,
    created_at TEXT NOT NULL,
    started_at TEXT,
    finished_at TEXT,
    updated_at TEXT NOT NULL
  ))";

constexpr const char* CREATE_ACCOUNT_EVENTS = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_account_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    created_at TEXT NOT NULL,
    event_type TEXT NOT NULL,
    account_key TEXT,
    account_name TEXT,
    masked_username TEXT,
    job_id TEXT,
    worker_key TEXT,
    assignment_generation INTEGER,
    execution_mode TEXT,
    login_stage TEXT,
    error_code TEXT,
    error_summary TEXT,
    replacement_account_key TEXT,
    duration_ms INTEGER,
    failover_count INTEGER,
    next_action TEXT,
    metadata_json TEXT NOT NULL DEFAULT '{}'
  ))";

// The last three put created_at second, so the events of one job, account or type can be read in
// time order without a sort.
constexpr const char* INDEX_ACCOUNT_EVENTS[] = {
    R"(CREATE INDEX IF NOT EXISTS ix_seller_sprite_account_events_created_at
       ON seller_sprite_account_events (created_at))",
    R"(CREATE INDEX IF NOT EXISTS ix_seller_sprite_account_events_job_id
       ON seller_sprite_account_events (job_id, created_at))",
    R"(CREATE INDEX IF NOT EXISTS ix_seller_sprite_account_events_account_key
       ON seller_sprite_account_events (account_key, created_at))",
    R"(CREATE INDEX IF NOT EXISTS ix_seller_sprite_account_events_event_type
       ON seller_sprite_account_events (event_type, created_at))",
};

// The key includes the credential version, so a row for one version of an account's credentials
// says nothing about another version of them.
constexpr const char* CREATE_QUARANTINE = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_account_quarantine (
    account_key TEXT NOT NULL,
    credential_version TEXT NOT NULL,
    reason TEXT NOT NULL,
    first_failed_at TEXT NOT NULL,
    last_failed_at TEXT NOT NULL,
    expires_at TEXT NOT NULL,
    failure_count INTEGER NOT NULL DEFAULT 1,
    last_error_code TEXT NOT NULL,
    PRIMARY KEY (account_key, credential_version)
  ))";

constexpr const char* INDEX_QUARANTINE = R"(
  CREATE INDEX IF NOT EXISTS ix_seller_sprite_account_quarantine_expires_at
  ON seller_sprite_account_quarantine (expires_at))";

constexpr const char* CREATE_PROGRESS_EVENTS = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_task_progress_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    job_id TEXT NOT NULL,
    progress_stage TEXT NOT NULL,
    progress_at TEXT NOT NULL,
    progress_sequence INTEGER NOT NULL,
    assignment_generation INTEGER NOT NULL,
    metadata_json TEXT NOT NULL DEFAULT '{}'
  ))";

// Serves one job's timeline in sequence order. It is not unique, so the database does not reject a
// repeated sequence number.
constexpr const char* INDEX_PROGRESS_EVENTS = R"(
  CREATE INDEX IF NOT EXISTS ix_seller_sprite_progress_job_sequence
  ON seller_sprite_task_progress_events (job_id, progress_sequence))";

// One row per execution owner, so this table holds the latest state of each and no history.
constexpr const char* CREATE_HEARTBEATS = R"(
  CREATE TABLE IF NOT EXISTS seller_sprite_runtime_heartbeats (
    execution_owner TEXT NOT NULL PRIMARY KEY,
    lifecycle_state TEXT NOT NULL,
    heartbeat_at TEXT NOT NULL,
    generic_workers_alive INTEGER NOT NULL DEFAULT 0,
    listing_worker_alive INTEGER NOT NULL DEFAULT 0,
    generic_available_capacity INTEGER NOT NULL DEFAULT 0,
    listing_available_capacity INTEGER NOT NULL DEFAULT 0,
    available_capacity INTEGER NOT NULL DEFAULT 0,
    standby_capacity INTEGER NOT NULL DEFAULT 0,
    last_claim_at TEXT,
    last_progress_at TEXT
  ))";

constexpr const char* INDEX_HEARTBEATS = R"(
  CREATE INDEX IF NOT EXISTS ix_seller_sprite_runtime_heartbeat_at
  ON seller_sprite_runtime_heartbeats (heartbeat_at))";

// A column name and the rest of its declaration, as ALTER TABLE ADD COLUMN takes them. SQLite
// refuses to add a NOT NULL column without a non-null default, so every NOT NULL definition in
// these lists carries one.
struct AddedColumn {
  const char* name;
  const char* definition;
};

// Columns that older files lack, in the order in which they are added.
constexpr AddedColumn TASK_COLUMNS[] = {
    {"credential_scope", "TEXT"},
    {"runtime_auth_required", "INTEGER NOT NULL DEFAULT 0"},
    {"expected_user_email", "TEXT"},
    {"account_route", "TEXT NOT NULL DEFAULT 'shared_pool'"},
    {"requested_account_id", "TEXT"},
    {"requested_account_key", "TEXT"},
    {"session_id", "TEXT"},
    {"jwt", "TEXT"},
    {"execution_owner", "TEXT"},
    {"heartbeat_at", "TEXT"},
    {"lease_expires_at", "TEXT"},
    {"remote_task_id", "TEXT"},
    {"task_kind", "TEXT NOT NULL DEFAULT 'generic'"},
    {"assigned_account_key", "TEXT"},
    {"assignment_generation", "INTEGER NOT NULL DEFAULT 0"},
    {"failover_count", "INTEGER NOT NULL DEFAULT 0"},
    {"last_error_code", "TEXT"},
    {"last_failed_account_key", "TEXT"},
    {"retry_reason", "TEXT"},
    {"progress_stage", "TEXT NOT NULL DEFAULT 'queued'"},
    {"progress_at", "TEXT"},
    {"progress_sequence", "INTEGER NOT NULL DEFAULT 0"},
};

// The default of updated_at exists only here: CREATE_MCP_RUNS declares the column without one, but
// adding it to a table needs a value for the rows already there.
constexpr AddedColumn MCP_RUN_COLUMNS[] = {
    {"result_row_count", "INTEGER NOT NULL DEFAULT 0"},
    {"result_export_format", "TEXT"},
    {"result_export_filename", "TEXT"},
    {"result_export_job_id", "TEXT"},
    {"error_json", "TEXT"},
    {"started_at", "TEXT"},
    {"finished_at", "TEXT"},
    {"updated_at", "TEXT NOT NULL DEFAULT ''"},
};

constexpr AddedColumn HEARTBEAT_COLUMNS[] = {
    {"generic_available_capacity", "INTEGER NOT NULL DEFAULT 0"},
    {"listing_available_capacity", "INTEGER NOT NULL DEFAULT 0"},
};

// The table must exist already. Columns that are present are skipped by name alone, so a changed
// type or default in a list does not alter a column that a file already has.
void add_missing_columns(sql::Connection& db, const char* table,
                         std::span<const AddedColumn> columns) {
  const std::vector<py::Str> present = db.columns_of(table);
  for (const auto& [name, definition] : columns) {
    if (contains(present, py::Str(name))) continue;
    // Identifiers and column definitions cannot be bound as SQL parameters, so they are formatted
    // into the text; the callers pass only constants.
    db.execute(py::format("ALTER TABLE {} ADD COLUMN {} {}", table, name, definition));
  }
}

// A file at the current version has back-filled every finished row already.
py::Str live_rows_only(bool current, const char* condition) {
  // The parentheses matter because AND binds tighter than OR: without them, "a OR b" would become
  // "a OR (b AND live)" and let finished rows through. The status test is worded like that of
  // INDEX_LIVE_TASKS, so that SQLite can use this partial index.
  if (!current) return condition;
  return py::format("({}) AND (status = 'queued' OR status = 'running')", condition);
}

// Rows without a progress time get a stage derived from their status and the latest time they
// recorded. A running task created at 10:00 and started at 10:02 becomes 'claimed' at 10:02, since
// its finished_at is null. A progress_at that is already set is kept.
void backfill_progress(sql::Connection& db, bool current) {
  constexpr const char* BACKFILL = R"(
    UPDATE seller_sprite_task_queue SET
      progress_stage = CASE status
        WHEN 'queued' THEN 'queued'
        WHEN 'running' THEN 'claimed'
        WHEN 'succeeded' THEN 'finished'
        WHEN 'failed' THEN 'failed'
        ELSE status END,
      progress_at = COALESCE(progress_at, finished_at, started_at, created_at)
    WHERE )";
  db.execute(py::Str(BACKFILL) +
             live_rows_only(current, "progress_at IS NULL OR progress_stage IS NULL"));
}

// A queued task whose request cannot be read can never run: it fails, with its credentials and
// its MCP run record, so that neither outlives it.
void isolate_unreadable_task(sql::Connection& db, const sql::Row& row, const py::Str& now) {
  constexpr const char* FAIL_TASK = R"(
    UPDATE seller_sprite_task_queue SET status = 'failed', finished_at = ?, error_json = ?,
      credential_scope = NULL, runtime_auth_required = 0, expected_user_email = NULL,
      session_id = NULL, jwt = NULL
    WHERE id = ?)";
  constexpr const char* FAIL_MCP_RUN = R"(
    UPDATE seller_sprite_mcp_runs SET result_state = 'failed', error_json = ?, finished_at = ?,
      updated_at = ?
    WHERE job_id = ?)";
  const py::Str error = error_json(QUEUE_MIGRATION_ERROR, QUEUE_MIGRATION_MESSAGE);
  db.execute(FAIL_TASK, now, error, row["id"]);
  db.execute(FAIL_MCP_RUN, error, now, now, row["job_id"]);
}

// Derives task_kind again from each stored request. Repeating it gives the same result, so it may
// run over live rows that already have their kind.
void backfill_task_kinds(sql::Connection& db, bool current) {
  // The rows are all collected before the loop starts, so the updates below do not disturb a
  // SELECT still in progress. The condition "1" selects every row when the file is not current.
  const std::vector<sql::Row> rows = db.query(
      py::Str("SELECT id, job_id, status, request_json FROM seller_sprite_task_queue WHERE ") +
      live_rows_only(current, "1"));
  const py::Str now = now_iso();
  for (const sql::Row& row : rows) {
    const auto request =
        py::caught([&] { return json::parse(row["request_json"].str()); }, py::ValueError);
    // Valid JSON that is not an object, such as a list, counts as unreadable too. Only a queued
    // task is failed for it; a running or finished one keeps its status and the kind it has.
    if (!request.ok() || !request.value().is<py::Dict>()) {
      if (row["status"].str() == py::Str("queued")) isolate_unreadable_task(db, row, now);
      continue;
    }
    db.execute("UPDATE seller_sprite_task_queue SET task_kind = ? WHERE id = ?",
               task_kind_for_scenario(request.value().get("scenario")), row["id"]);
  }
}

void create_layout(sql::Connection& db) {
  // Read under the write lock: a second process that waited for an upgrade sees the new version
  // and skips the full back-fill. A new file reports 0.
  const bool current = db.query_value("PRAGMA user_version").to_int() == QUEUE_SCHEMA_VERSION;
  db.execute(CREATE_TASKS);
  db.execute(CREATE_SUCCESS_EVENTS);
  db.execute(INDEX_SUCCESS_EVENTS);
  add_missing_columns(db, "seller_sprite_task_queue", TASK_COLUMNS);
  // Placed ahead of the back-fills so that their live-row filter can already use it.
  db.execute(INDEX_LIVE_TASKS);
  // The records come before the back-fills, which fail the records of the tasks they isolate.
  db.execute(CREATE_MCP_RUNS);
  add_missing_columns(db, "seller_sprite_mcp_runs", MCP_RUN_COLUMNS);
  backfill_progress(db, current);
  backfill_task_kinds(db, current);
  // Needs assigned_account_key, which older files gain only from add_missing_columns above.
  db.execute(INDEX_RUNNING_ACCOUNT);
  db.execute(CREATE_ACCOUNT_EVENTS);
  for (const char* index : INDEX_ACCOUNT_EVENTS) db.execute(index);
  db.execute(CREATE_QUARANTINE);
  db.execute(INDEX_QUARANTINE);
  db.execute(CREATE_PROGRESS_EVENTS);
  db.execute(INDEX_PROGRESS_EVENTS);
  db.execute(CREATE_HEARTBEATS);
  add_missing_columns(db, "seller_sprite_runtime_heartbeats", HEARTBEAT_COLUMNS);
  db.execute(INDEX_HEARTBEATS);
  db.execute(py::format("PRAGMA user_version = {}", QUEUE_SCHEMA_VERSION));
}

}  // namespace

void ensure_schema(sql::Connection& db) {
  // SQLite cannot change the journal mode inside a transaction, so this has to come before the
  // immediate one.
  db.enable_wal();
  db.immediate([&] { create_layout(db); });
}

// Surrounding spaces and letter case are ignored. Only the scenario is lowered, so
// LISTING_ANALYSIS_SCENARIO must itself be lower case to match. Every other text is generic.
py::Str task_kind_for_scenario(const py::Object& scenario) {
  const bool listing = scenario.text().strip().lower() == py::Str(LISTING_ANALYSIS_SCENARIO);
  return listing ? TASK_KIND_LISTING_ANALYSIS : TASK_KIND_GENERIC;
}

std::unique_ptr<Store> Store::create(const py::Object& db_path) {
  const py::Path path = db_path.truthy() ? py::Path(db_path) : py::Path(resolve_queue_db_path());
  // SQLite creates a missing file but not a missing directory.
  path.parent().make_directories(py::PRIVATE_DIRECTORY);
  auto store = std::make_unique<Store>(path);
  // This Database has no schema hook, unlike the one inside the store, hence the explicit
  // ensure_schema. A failure there surfaces from create, before any caller holds the store.
  sql::Connection db = sql::Database(path).connect();
  ensure_schema(db);
  return store;
}

}  // namespace kelvra::halvard
