// The success feed that collection storage reads: one event per task, from its first success,
// numbered in commit order, so that a reader's cursor never skips or repeats a task.
#include "status.h"
#include "store.h"

namespace kelvra::halvard {

py::List Store::list_succeeded_for_collection_storage(py::Str cutover_at, py::Int cursor,
                                                      py::Int limit) const {
  constexpr std::int64_t MOST = 1000;
  std::vector<sql::Row> rows;
  {
    sql::Connection db = connect();
    rows = db.query(py::Str(SELECT_FEED) + R"(
      WHERE q.status = 'succeeded' AND e.id > ?
        AND datetime(e.succeeded_at) >= datetime(?)
      ORDER BY e.id ASC LIMIT ?)",
                    cursor.clamp(0, std::numeric_limits<std::int64_t>::max()), cutover_at,
                    limit.clamp(1, MOST));
  }
  return py::List::from(rows, [&](const sql::Row& row) {
    py::Dict status = row_to_status(row);
    status.set("collection_cursor", row["collection_cursor"].to_int());
    return status;
  });
}

}  // namespace kelvra::halvard
