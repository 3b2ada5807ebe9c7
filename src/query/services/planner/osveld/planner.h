// Chooses the dataset for a question among the cards that the account may query.
#pragma once

#include "extension/py.h"

namespace kelvra::planner {

// Explicit identifier first, then a whole Chinese description, then typed semantic scoring with
// the default-dataset recommendation. Returns planner_contract_v2.
py::Dict plan_query(const py::Object& query, const py::Object& cards, const py::Object& rules,
                    py::Int top_n, bool recommend_default_dataset);

}  // namespace kelvra::planner
