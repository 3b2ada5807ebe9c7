// A member's share of the whole or its place among the others (B0C1234567占全部ASIN的比例,
// 美国加拿大加起来占总销量几成, 九部在部门里排第几): the whole's rows answer it, never the member's
// row alone.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Gives the planned template the rows of every member of the field that a filter keeps to the
// member whose share or place is asked: the filter goes, the field becomes a dimension, the rows
// come ordered by the figure and uncut, and the answer is told which row to read and how. Gives
// where the words of the share or the place stand in `query`, none when nothing was widened.
planner::Spans widen_to_the_whole(py::Dict contract, py::Dict execution, const py::Str& query);

}  // namespace kelvra::corvane
