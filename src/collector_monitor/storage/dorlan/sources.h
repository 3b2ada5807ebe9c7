// The three files that the monitor reads and never writes: the queue database, the account-binding
// database and the MCP quota database. Each read opens one read-only connection, refuses a file
// that lacks a table or column it needs, and closes the connection on every way out.
#pragma once

#include "extension/py.h"
#include "extension/sqlite.h"

namespace kelvra::dorlan {

inline constexpr int MAX_ROWS = 500;
inline constexpr int MAX_ACTIVE_TASKS_PER_ACCOUNT = 20;
inline constexpr int MAX_BOUND_USERS_PER_ACCOUNT = 20;

inline constexpr const char* ACCOUNT_TABLE = "seller_sprite_dedicated_accounts";
inline constexpr const char* BINDING_TABLE = "seller_sprite_user_account_bindings";
inline constexpr const char* TASK_TABLE = "seller_sprite_task_queue";
inline constexpr const char* ACCOUNT_EVENT_TABLE = "seller_sprite_account_events";
inline constexpr const char* QUARANTINE_TABLE = "seller_sprite_account_quarantine";
inline constexpr const char* QUOTA_TABLE = "mcp_quota_daily";

struct Contract {
  const char* table;
  std::vector<const char*> columns;
};

// What a read of each file needs of it.
const std::vector<Contract>& queue_contract();
const std::vector<Contract>& binding_contract();
const std::vector<Contract>& quota_contract();

// The package's read-only access to SQLite files.
inline constexpr const char* SQLITE_ACCESS = "kelvra.collector_monitor.storage.sqlite";
inline constexpr py::Late connect_read_only_sqlite{SQLITE_ACCESS, "connect_read_only_sqlite"};
inline constexpr py::Late schema_problems{SQLITE_ACCESS, "schema_problems"};

// Looks the read-only access up once when the monitor loads, so that a broken install fails its
// import rather than its first report.
void check_sqlite_access();

// Raises ValueError("source schema unavailable") when a table or column is missing.
void validate_schema(const py::Object& connection, const std::vector<Contract>& contract);

// Runs `body(connection)` on a read-only connection to `path`, after the schema check.
template <class Body>
auto read_source(const py::Path& path, const std::vector<Contract>& contract, Body body) {
  const py::Object opened = connect_read_only_sqlite(path);
  sql::Connection connection(opened);  // closes it on every way out
  validate_schema(opened, contract);
  return body(connection);
}

}  // namespace kelvra::dorlan
