#include "sources.h"

namespace kelvra::dorlan {
namespace {

py::Dict to_python(const std::vector<Contract>& contract) {
  py::Dict tables;
  for (const auto& [table, columns] : contract) {
    tables.set(table,
               py::Set::of(py::List::from(columns, [](const char* c) { return py::Object(c); })));
  }
  return tables;
}

}  // namespace

const std::vector<Contract>& queue_contract() {
  static const std::vector<Contract> contract{
      {TASK_TABLE,
       {"job_id", "status", "assigned_account", "assigned_account_key", "started_at", "finished_at",
        "last_error_code"}},
      {ACCOUNT_EVENT_TABLE,
       {"created_at", "event_type", "account_key", "account_name", "masked_username", "job_id",
        "error_code"}},
      {QUARANTINE_TABLE, {"account_key", "expires_at"}},
  };
  return contract;
}

const std::vector<Contract>& binding_contract() {
  static const std::vector<Contract> contract{
      {ACCOUNT_TABLE, {"account_id", "account_name", "username"}},
      {BINDING_TABLE, {"user_email", "account_id"}},
  };
  return contract;
}

const std::vector<Contract>& quota_contract() {
  static const std::vector<Contract> contract{
      {QUOTA_TABLE,
       {"service", "day", "identity_hash", "identity_type", "identity_key", "calls", "failures",
        "limit_count", "reset_at"}},
  };
  return contract;
}

void check_sqlite_access() {
  connect_read_only_sqlite.get();
  schema_problems.get();
}

void validate_schema(const py::Object& connection, const std::vector<Contract>& contract) {
  if (schema_problems(connection, to_python(contract)).truthy()) {
    throw py::Error(py::ValueError, "source schema unavailable");
  }
}

}  // namespace kelvra::dorlan
