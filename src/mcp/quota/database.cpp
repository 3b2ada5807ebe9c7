#include "database.h"

#include "beijing_day.h"
#include "policy.h"

namespace kelvra::quota {
namespace {

constexpr const char* CREATE_POLICIES = R"(
  CREATE TABLE IF NOT EXISTS mcp_quota_policy (
    tool_name TEXT NOT NULL PRIMARY KEY,
    service TEXT NOT NULL,
    daily_limit INTEGER NOT NULL,
    enabled INTEGER NOT NULL DEFAULT 1,
    timezone TEXT NOT NULL DEFAULT 'Asia/Shanghai',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
  ))";

constexpr const char* CREATE_COUNTERS = R"(
  CREATE TABLE IF NOT EXISTS mcp_quota_daily (
    service TEXT NOT NULL,
    day TEXT NOT NULL,
    identity_hash TEXT NOT NULL,
    identity_type TEXT NOT NULL,
    identity_key TEXT NOT NULL DEFAULT '',
    calls INTEGER NOT NULL DEFAULT 0,
    failures INTEGER NOT NULL DEFAULT 0,
    limit_count INTEGER NOT NULL,
    reset_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (service, day, identity_hash)
  ))";

constexpr const char* CREATE_BONUSES = R"(
  CREATE TABLE IF NOT EXISTS mcp_quota_bonus_daily (
    service TEXT NOT NULL,
    email TEXT NOT NULL,
    bonus_daily_limit INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (service, email)
  ))";

// A repair is made whole or not at all, and by one process only: so the question is asked again
// once the write lock is held.
struct Repair {
  bool (*is_needed)(sql::Connection&);
  void (*apply)(sql::Connection&);
};

// Processes that use a new file at once make its tables one after another, each under the write
// lock and its wait, and the later ones find them made.
bool lacks_tables(sql::Connection& db) {
  constexpr const char* COUNT = R"(
    SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'
      AND name IN ('mcp_quota_policy', 'mcp_quota_daily', 'mcp_quota_bonus_daily'))";
  return db.query_value(COUNT).to_int() < 3;
}

void create_tables(sql::Connection& db) {
  for (const char* table : {CREATE_POLICIES, CREATE_COUNTERS, CREATE_BONUSES}) db.execute(table);
}

// An empty table would leave every tool unmetered.
bool lacks_policies(sql::Connection& db) {
  return !db.query_value("SELECT COUNT(*) AS cnt FROM mcp_quota_policy").truthy();
}

void insert_default_policies(sql::Connection& db) {
  constexpr const char* INSERT = R"(
    INSERT INTO mcp_quota_policy
      (tool_name, service, daily_limit, enabled, timezone, created_at, updated_at)
    VALUES (?, ?, ?, 1, ?, ?, ?))";
  const py::Str now = BeijingMoment::now().iso();
  for (const auto& [tool_name, service, daily_limit] : BUILT_IN_POLICIES) {
    db.execute(INSERT, tool_name, service, daily_limit, DEFAULT_TIMEZONE, now, now);
  }
}

bool lacks_identity_key(sql::Connection& db) {
  return !contains(db.columns_of("mcp_quota_daily"), py::Str("identity_key"));
}

void add_identity_key(sql::Connection& db) {
  db.execute("ALTER TABLE mcp_quota_daily ADD COLUMN identity_key TEXT NOT NULL DEFAULT ''");
}

constexpr Repair REPAIRS[] = {
    {lacks_tables, create_tables},
    {lacks_policies, insert_default_policies},
    {lacks_identity_key, add_identity_key},
};

void ensure_schema(sql::Connection& db) {
  for (const Repair& repair : REPAIRS) {
    if (!repair.is_needed(db)) continue;
    db.immediate([&] {
      if (repair.is_needed(db)) repair.apply(db);
    });
  }
}

}  // namespace

sql::Connection open_database(const py::Path& file) {
  file.parent().make_directories(py::PRIVATE_DIRECTORY);
  sql::Connection db = sql::Database(file).connect();
  db.enable_wal();
  ensure_schema(db);
  return db;
}

std::int64_t stored_integer(const py::Object& value) {
  if (value.is<py::Bytes>()) throw py::Error(py::ValueError, "a blob is not an integer");
  return value.to_int();
}

}  // namespace kelvra::quota
