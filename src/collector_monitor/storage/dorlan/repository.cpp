/*
 * Assembles the two reports. `accounts` joins bindings and execution states by account key and
 * sorts the resulting rows by shown name; `usage_today` turns the day's quota rows into dicts.
 * Both check the limit first, then read inside `guarded`, so that a source that fails gives an
 * empty list and an error record in place of rows.
 */
#include "repository.h"

#include <unordered_map>

#include "extension/clock.h"
#include "masks.h"
#include "reads.h"
#include "sources.h"

namespace kelvra::dorlan {
namespace {

constexpr const char* UNNAMED = "未命名账号";
constexpr const char* NO_USERNAME = "—";

struct SourceError {
  const char* code;
  const char* message;
};
constexpr SourceError ACCOUNT_SOURCE{"account_source_unavailable",
                                     "ZevuvuDprite 账号监控数据源不可用"};
constexpr SourceError QUOTA_SOURCE{"quota_source_unavailable", "MCP 当日额度数据源不可用"};

py::Dict ready() { return {{"ready", true}, {"error", py::None}}; }

py::Dict unavailable(const SourceError& error) {
  return {{"ready", false}, {"error", py::Dict{{"code", error.code}, {"message", error.message}}}};
}

// Runs a read; the failures of a source that cannot be used come back empty.
template <class Body>
auto guarded(Body body) {
  // Only these three kinds of error mark a source as unavailable; any other exception passes
  // through to the caller.
  return py::caught(body, sql::Error, py::OSError, py::ValueError);
}

py::Str first_non_empty(std::initializer_list<py::Str> texts, const char* fallback) {
  for (const py::Str& text : texts) {
    if (!text.empty()) return text;
  }
  return fallback;
}

// `binding` is null for an account known only from the queue. Where both sources have a name or
// username, the binding's comes first.
py::Dict account_row(const py::Str& key, const Binding* binding, const ExecutionState& state) {
  // The name is masked after the choice, because the binding holds it as stored; the binding's
  // username was masked when it was read.
  const py::Str name = public_account_name(
      first_non_empty({binding ? binding->name : py::Str(), state.name}, UNNAMED));
  const py::Str username =
      first_non_empty({binding ? binding->username : py::Str(), state.username}, NO_USERNAME);
  const std::vector<py::Str> bound_users = binding ? binding->bound_users : std::vector<py::Str>{};
  return {{"identity", key.head(12)},
          {"name", name},
          {"username", username},
          {"bound_users", bound_users},
          {"health", account_health(state)},
          {"active_task_count", state.active_task_count},
          {"active_tasks", state.active_tasks},
          {"last_success", state.last_success},
          {"last_failure", state.last_failure}};
}

std::int64_t count_at_least_zero(const py::Object& value) {
  // Null counts as 0, and a negative number is raised to 0.
  return std::max<std::int64_t>(value.truthy() ? value.to_int() : 0, 0);
}

py::Str text_or(const py::Object& value, const char* fallback) {
  return value.truthy() ? value.str() : py::Str(fallback);
}

py::Dict usage_row(const sql::Row& row) {
  const py::Str type = text_or(row["identity_type"], "unknown");
  const std::int64_t calls = count_at_least_zero(row["calls"]);
  const std::int64_t failures = count_at_least_zero(row["failures"]);
  const std::int64_t limit = count_at_least_zero(row["limit_count"]);
  // Failures add to the total but do not use up the quota: with a limit of 100, 30 calls and 5
  // failures, the total is 35 and 70 remain. Calls beyond the limit leave 0, not a negative
  // number.
  return {{"service", row["service"].str()},
          {"identity", mask_quota_identity(type, text_or(row["identity_key"], ""),
                                           text_or(row["identity_hash"], ""))},
          {"identity_type", type},
          {"calls", calls},
          {"failures", failures},
          {"total", calls + failures},
          {"daily_limit", limit},
          {"remaining", std::max<std::int64_t>(limit - calls, 0)},
          {"reset_at", row["reset_at"].str()}};
}

}  // namespace

std::int64_t bounded_limit(const py::Object& value) {
  if (value.is_int()) {
    // An int too big for 64 bits has no value here and ends in the same ValueError as 0 or 501.
    const auto small = value.as<py::Int>().try_value();
    if (small && *small >= 1 && *small <= MAX_ROWS) return *small;
  }
  throw py::Error(py::ValueError, py::format("limit must be between 1 and {}", MAX_ROWS));
}

std::unique_ptr<Repository> Repository::create(const py::Path& queue_db_path,
                                               const py::Path& binding_db_path,
                                               const py::Path& quota_db_path,
                                               const py::Object& clock) {
  // A missing clock is replaced by a Python callable, not by a fixed time, so each report reads
  // the current time.
  const py::Object chosen =
      clock.truthy() ? clock
                     : py::function("utc_now", [] { return py::DateTime::now(py::utc_zone()); });
  return std::make_unique<Repository>(queue_db_path, binding_db_path, quota_db_path, chosen);
}

py::Dict Repository::accounts(const py::Object& limit) const {
  // Has to stay outside `guarded`, which would turn the ValueError of a bad limit into a source
  // error.
  const std::int64_t most = bounded_limit(limit);
  const auto read = guarded([&] {
    Keyed<Binding> bindings = read_bindings(binding_db_, most);
    std::vector<py::Str> preferred;
    // Passing the bound accounts as preferred gives them their places before accounts found only
    // through queue activity.
    for (const auto& [key, binding] : bindings) preferred.push_back(key);
    // Both reads share one guard: if either database fails, the whole account list is empty.
    return std::pair(std::move(bindings), read_execution_state(queue_db_, preferred, most, clock_));
  });
  if (!read.ok()) return {{"source", unavailable(ACCOUNT_SOURCE)}, {"accounts", py::List()}};
  const auto& [bindings, execution] = read.value();

  // Both maps point into the vectors held by `read`, which must stay alive and unchanged while the
  // rows are built.
  std::unordered_map<py::Str, const Binding*> binding_of;
  for (const auto& [key, binding] : bindings) binding_of.emplace(key, &binding);
  std::unordered_map<py::Str, const ExecutionState*> state_of;
  for (const auto& [key, state] : execution) state_of.emplace(key, &state);
  std::vector<py::Str> keys;
  for (const auto& [key, binding] : bindings) keys.push_back(key);
  // Adds the accounts without a binding behind the bound ones: bindings A, B and states A, B, C
  // give A, B, C.
  for (const auto& [key, state] : execution) {
    if (!binding_of.contains(key)) keys.push_back(key);
  }
  // The cut comes before the sort, so the order in which accounts were found decides who is
  // listed, not the alphabet.
  if (keys.size() > static_cast<std::size_t>(most)) keys.resize(most);

  const ExecutionState nothing;
  std::vector<std::pair<std::pair<py::Str, py::Str>, py::Dict>> rows;
  for (const py::Str& key : keys) {
    const auto binding = binding_of.find(key);
    const auto state = state_of.find(key);
    py::Dict row = account_row(key, binding == binding_of.end() ? nullptr : binding->second,
                               state == state_of.end() ? nothing : *state->second);
    // Sorted by the name as shown, ignoring case; the short identity settles equal names, such as
    // several unnamed accounts.
    rows.emplace_back(std::pair(row.at("name").str().casefold(), key.head(12)), row);
  }
  sort_by(rows, [](const auto& row) { return row.first; });
  return {{"source", ready()},
          {"accounts", py::List::from(rows, [](const auto& row) { return row.second; })}};
}

py::Dict Repository::usage_today(const py::Object& limit) const {
  static constexpr const char* USAGE = R"(
    SELECT service, identity_hash, identity_type, identity_key, calls, failures, limit_count,
      reset_at
    FROM {} WHERE day = ? ORDER BY calls DESC, failures DESC, service ASC LIMIT ?)";
  const std::int64_t most = bounded_limit(limit);
  // The day is that of Beijing, whatever zone the clock uses: at 17:30 UTC it is already 01:30 of
  // the next day there, and that next day is queried.
  const py::Str day = py::DateTime::read(clock_).in_zone(py::beijing_zone()).format("%Y%m%d");
  const auto read = guarded([&] {
    return read_source(quota_db_, quota_contract(), [&](sql::Connection& db) {
      return db.query(py::format(USAGE, QUOTA_TABLE), day, most);
    });
  });
  // Set before the outcome is looked at, so a report on a failed source names its day too.
  py::Dict report{{"day", day}, {"timezone", "Asia/Shanghai"}};
  if (!read.ok()) {
    report.set("source", unavailable(QUOTA_SOURCE));
    report.set("usage", py::List());
    return report;
  }
  report.set("source", ready());
  report.set("usage", py::List::from(read.value(), usage_row));
  return report;
}

}  // namespace kelvra::dorlan
