// Planning one question for one account: the query manager, the account's metadata, the two
// callbacks that the planner may call during this one request, and the disclosure of enumeration
// values that came from the local cache.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

py::Dict run_plan(const py::Str& request, const py::Str& user_email, const py::Object& base_dir,
                  const py::Object& requested_fields, std::optional<std::int64_t> top_n,
                  const py::Object& query_manager);

// The given manager when it is truthy, else a new default one.
py::Object manager_or_default(const py::Object& query_manager);

}  // namespace kelvra::entry
