// The backend's `orderBy` does not always take effect. The executor checks the order of the rows it
// got and, where the server's order cannot be trusted, orders them itself and says so. Empty values
// (null, NaN) go last in either direction, so a top list never starts with them.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

struct OrderRepair {
  py::List rows;
  std::optional<py::Dict> note;  // present when the rows were changed
  // Where a limit cut the rows: those of the wider window past the cut whose value of the order
  // field is the last kept row's (a tie that the limit split), and whether that window was the
  // whole result, so that no other such row can be missing.
  py::List tied;
  bool tied_whole = false;
};

// `limit` is the row limit that the user or the planner asked for, or none.
OrderRepair apply_order_fallback(const py::Object& query_manager, const py::Dict& query_template,
                                 const py::List& rows, const py::List& order_by,
                                 std::optional<std::int64_t> total,
                                 std::optional<std::int64_t> limit);

}  // namespace kelvra::entry
