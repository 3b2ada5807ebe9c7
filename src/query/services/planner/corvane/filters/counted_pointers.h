// A pointing word before a field word, after members that the filters keep (日本站那两个ASIN,
// 九部那几个ASIN, 销售一部和九部这两个部门). Before the members' own field it stands for them,
// and a count that is not theirs is asked about with their true count. Before the field of the
// rows it stands for that field's members that the filters leave: each gets its row, and the
// answer is told so, and to count the members that the rows hold against the count said. Where a
// rank keeps only some of the rows, a count cannot be checked and is left to ask.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where such words stand in `query`, read or asked about; none where no member stands before one.
planner::Spans read_counted_pointers(py::Dict contract, py::Dict execution, const py::Str& query);

}  // namespace kelvra::corvane
