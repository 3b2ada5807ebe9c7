// A member asked in a clause of its own for its days after another member's total (上周美国站销售额
// 多少 日本站平均每天呢, 美国销量多少 日本每天呢): each clause is answered apart, from the rows of
// every day and member, never from the members' sum.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where such a clause stands in `query` and the plan's rows are by day, gives each day's rows by
// the member's field as well and tells the answer what each clause asks. Gives where the
// clause's own words stand.
planner::Spans answer_each_clause_rows(py::Dict contract, py::Dict execution, const py::Str& query);

}  // namespace kelvra::corvane
