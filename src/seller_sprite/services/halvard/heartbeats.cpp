// One row per scheduler instance: its life state and free capacity, and nothing about accounts,
// requests or files.
#include "clocks.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// Negative counts are stored as 0.
std::int64_t count_of(const py::Int& count) {
  // The upper bound is the largest 64-bit integer, the widest that an SQLite column holds, so an
  // oversized Python integer is capped instead of failing when bound. For example, -2 becomes 0
  // and 7 stays 7.
  return count.clamp(0, std::numeric_limits<std::int64_t>::max());
}

// Counts go through int_or_zero, while the three times are passed on as stored, so the last claim
// and last progress are None until one has been published.
py::Dict heartbeat_to_dict(const sql::Row& row) {
  return {{"execution_owner", row["execution_owner"].str()},
          {"lifecycle_state", row["lifecycle_state"].str()},
          {"heartbeat_at", row["heartbeat_at"]},
          {"generic_workers_alive", int_or_zero(row["generic_workers_alive"])},
          {"listing_worker_alive", int_or_zero(row["listing_worker_alive"])},
          {"generic_available_capacity", int_or_zero(row["generic_available_capacity"])},
          {"listing_available_capacity", int_or_zero(row["listing_available_capacity"])},
          {"available_capacity", int_or_zero(row["available_capacity"])},
          {"standby_capacity", int_or_zero(row["standby_capacity"])},
          {"last_claim_at", row["last_claim_at"]},
          {"last_progress_at", row["last_progress_at"]}};
}

}  // namespace

// Writes the whole state of one scheduler, inserting its row the first time and updating it
// afterwards. The heartbeat time is taken here and not from the caller. The result is read back
// from the table, so it shows the capped counts and any kept times.
py::Dict Store::publish_runtime_heartbeat(
    py::Str execution_owner, py::Str lifecycle_state, py::Int generic_workers_alive,
    py::Int listing_worker_alive, py::Int generic_available_capacity,
    py::Int listing_available_capacity, py::Int available_capacity, py::Int standby_capacity,
    std::optional<py::Str> last_claim_at, std::optional<py::Str> last_progress_at) const {
  // An update replaces the state and counts, but a NULL time keeps the stored one: in COALESCE the
  // bare column name means the existing row. If the last claim is stored as 10:00 and the next
  // call passes none, 10:00 remains.
  constexpr const char* UPSERT = R"(
    INSERT INTO seller_sprite_runtime_heartbeats (
      execution_owner, lifecycle_state, heartbeat_at, generic_workers_alive, listing_worker_alive,
      generic_available_capacity, listing_available_capacity, available_capacity,
      standby_capacity, last_claim_at, last_progress_at)
    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
    ON CONFLICT(execution_owner) DO UPDATE SET
      lifecycle_state = excluded.lifecycle_state,
      heartbeat_at = excluded.heartbeat_at,
      generic_workers_alive = excluded.generic_workers_alive,
      listing_worker_alive = excluded.listing_worker_alive,
      generic_available_capacity = excluded.generic_available_capacity,
      listing_available_capacity = excluded.listing_available_capacity,
      available_capacity = excluded.available_capacity,
      standby_capacity = excluded.standby_capacity,
      last_claim_at = COALESCE(excluded.last_claim_at, last_claim_at),
      last_progress_at = COALESCE(excluded.last_progress_at, last_progress_at))";
  const py::Str now = now_iso();
  {
    sql::Connection db = connect();
    db.execute(UPSERT, execution_owner, lifecycle_state.or_text("unknown"), now,
               count_of(generic_workers_alive), count_of(listing_worker_alive),
               count_of(generic_available_capacity), count_of(listing_available_capacity),
               count_of(available_capacity), count_of(standby_capacity), last_claim_at,
               last_progress_at);
  }
  // The inner scope has ended the writing connection by now, and this call opens its own.
  return get_runtime_heartbeat(execution_owner);
}

// Sets the state and clears the worker counts, but leaves the last claim and progress times for
// later readers. It never creates a row, so an owner that has not published gives false.
bool Store::mark_runtime_stopped(py::Str execution_owner) const {
  std::int64_t changed = 0;
  {
    sql::Connection db = connect();
    changed = db.execute(R"(
      UPDATE seller_sprite_runtime_heartbeats SET lifecycle_state = 'stopped', heartbeat_at = ?,
        generic_workers_alive = 0, listing_worker_alive = 0, generic_available_capacity = 0,
        listing_available_capacity = 0, available_capacity = 0
      WHERE execution_owner = ?)",
                         now_iso(), execution_owner);
  }
  // The table holds one row per owner, as the upsert's conflict target requires, so the count is 0
  // or 1.
  return changed == 1;
}

// The row is moved out of the inner scope, so the connection is already closed when the result is
// built or the error thrown.
py::Dict Store::get_runtime_heartbeat(py::Str execution_owner) const {
  std::optional<sql::Row> row;
  {
    sql::Connection db = connect();
    row = db.query_one(R"(
      SELECT execution_owner, lifecycle_state, heartbeat_at, generic_workers_alive,
        listing_worker_alive, generic_available_capacity, listing_available_capacity,
        available_capacity, standby_capacity, last_claim_at, last_progress_at
      FROM seller_sprite_runtime_heartbeats WHERE execution_owner = ?)",
                       execution_owner);
  }
  // An unknown owner is an error here, not an empty result; mark_runtime_stopped answers the same
  // case with false.
  if (!row) throw missing(MISSING_HEARTBEAT, execution_owner);
  return heartbeat_to_dict(*row);
}

}  // namespace kelvra::halvard
