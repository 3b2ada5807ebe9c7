/*
 * Each operation opens the database, does one piece of work and closes it again, so the Store
 * object holds nothing but the path. Counting goes through with_counter, which adds a transaction
 * and a Counter for the policy, caller and moment. Policy lookups and bonuses use with_database
 * directly.
 */
#include "store.h"

#include "counter.h"
#include "mcp/common/host.h"
#include "mcp/common/identifiers.h"
#include "records.h"

namespace kelvra::quota {
namespace {

py::Error unavailable(const py::Str& reason) { return {QuotaUnavailableError, reason}; }

// The connection is gone by the time the result is returned, so body must return values that
// outlive it. Whatever error body raises comes out as QuotaUnavailableError with the first error
// as its cause; checks that should keep their own error type belong outside.
template <class Body>
auto with_database(const py::Path& file, Body body) {
  auto outcome = py::caught([&] {
    sql::Connection db = open_database(file);
    return body(db);
  });
  if (!outcome.ok()) throw unavailable(outcome.error().message()).caused_by(outcome.error());
  return std::move(outcome).take();
}

// The day is that of the request, however long the write lock takes.
template <class Body>
auto with_counter(const py::Path& file, const py::Object& policy, const py::Str& identity,
                  Body body) {
  const BeijingMoment now = BeijingMoment::now();
  const Caller caller = Caller::of(identity);
  return with_database(file, [&](sql::Connection& db) {
    // One transaction covers all that body does with the counter, so the check and the count of
    // one process cannot interleave with those of another on the same file.
    return db.immediate([&] {
      Counter counter(db, Allowance::of(policy), caller, now);
      return body(counter);
    });
  });
}

bool is_enabled(const sql::Row& policy) {
  const py::Object enabled = policy["enabled"];
  // NULL, 0 and empty text stop at the first test and are never converted. A truthy value such as
  // the text "0" is left to the second.
  return enabled.truthy() && stored_integer(enabled) != 0;
}

py::Object policy_from_row(const sql::Row& row) {
  const py::Str tool_name = row["tool_name"].text().strip();
  const py::Str service = row["service"].text().strip();
  const py::Str timezone = row["timezone"].text().strip().or_text(DEFAULT_TIMEZONE);
  // Caught here so that the error can name the tool whose limit is malformed.
  const auto limit = py::caught([&] { return stored_integer(row["daily_limit"]); });
  if (!limit.ok()) {
    throw unavailable("MCP 限额策略 daily_limit 非法：" + tool_name).caused_by(limit.error());
  }
  if (tool_name.empty()) throw unavailable("MCP 限额策略 tool_name 不能为空");
  if (service.empty()) throw unavailable("MCP 限额策略 service 不能为空：" + tool_name);
  // A limit of 0 is an error and not a way to switch a tool off; the enabled column does that.
  if (limit.value() <= 0) throw unavailable("MCP 限额策略 daily_limit 必须大于 0：" + tool_name);
  return QuotaPolicy(tool_name, service, limit.value(), timezone);
}

}  // namespace

std::unique_ptr<Store> Store::create(const py::Object& db_path) {
  // None and an empty string both select the default path.
  if (db_path.truthy()) return std::make_unique<Store>(py::Path(db_path));
  return std::make_unique<Store>(py::Path(identity::CONFIG_DIR) / "mcp_quota" / "quota.sqlite3");
}

py::Task<py::Object> Store::get_policy(py::Str tool_name) const {
  static constexpr const char* SELECT = R"(
    SELECT tool_name, service, daily_limit, enabled, timezone FROM mcp_quota_policy
    WHERE tool_name = ?)";
  const auto row =
      with_database(db_path_, [&](sql::Connection& db) { return db.query_one(SELECT, tool_name); });
  // A disabled row counts as no row. It is tested first, so a disabled policy with a bad limit
  // raises nothing.
  if (!row || !is_enabled(*row)) co_return py::None;
  co_return policy_from_row(*row);
}

py::Task<py::Tuple> Store::reserve(py::Object policy, py::Str identity) const {
  co_return with_counter(db_path_, policy, identity, [](Counter& counter) {
    const bool allowed = counter.reserve();
    // Taken after the count and in the same transaction, so an admitted call is already included.
    return py::Tuple{allowed, counter.snapshot()};
  });
}

py::Task<py::Dict> Store::refund_failure(py::Object policy, py::Str identity) const {
  co_return with_counter(db_path_, policy, identity, [](Counter& counter) {
    counter.refund();
    return counter.snapshot();
  });
}

py::Task<py::Dict> Store::snapshot(py::Object policy, py::Str identity) const {
  co_return with_counter(db_path_, policy, identity, std::mem_fn(&Counter::snapshot));
}

// The bonus replaces the earlier one and is not added to it: 50 followed by 10 leaves 10. On such
// an update created_at keeps its first value.
py::Task<void> Store::upsert_bonus(py::Str service, py::Str email, py::Int bonus) const {
  static constexpr const char* UPSERT = R"(
    INSERT INTO mcp_quota_bonus_daily (service, email, bonus_daily_limit, created_at, updated_at)
    VALUES (?, ?, ?, ?, ?)
    ON CONFLICT(service, email) DO UPDATE SET
      bonus_daily_limit = excluded.bonus_daily_limit, updated_at = excluded.updated_at)";
  // Both range checks run before with_database, so a bad argument stays a ValueError and is not
  // reported as an unavailable store.
  if (bonus < 0) throw py::Error(py::ValueError, "bonus_daily_limit 不能为负数");
  const auto stored = bonus.try_value();  // a database integer has 64 bits
  if (!stored) throw py::Error(py::ValueError, "bonus_daily_limit 超出 64 位整数范围");
  const py::Str now = BeijingMoment::now().iso();
  with_database(db_path_, [&](sql::Connection& db) {
    db.execute(UPSERT, service, identity::normalize_email(email), *stored, now, now);
  });
  co_return;
}

}  // namespace kelvra::quota
