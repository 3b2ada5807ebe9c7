// One planned single-currency dataset query, run through the query manager: the caller's limit,
// offset and order, page completion, order repair, the declared currency, the evidence contract and
// the full-result file.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

struct ExecutionOptions {
  std::optional<std::int64_t> limit;
  std::optional<py::List> order_by;
  std::optional<std::int64_t> offset;
  py::Object result_dir;  // None writes no file
};

py::Dict execute_planned_contract(const py::Dict& contract, const py::Object& query_manager,
                                  const ExecutionOptions& options);

}  // namespace kelvra::entry
