// What the answer is told of a place asked (排第二, 第3到第5名, 前10名之后, 前10%), which a limit
// alone cannot give: which of the rows returned it takes.
#pragma once

#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

// The rows of a place as the answer takes them: 第 2 行, 第 3 到第 5 行.
py::Str place_rows_zh(const Place& place);

// Why the rows, sorted as `sorted` says (按“销售额”降序), hold more than the place asked, and
// which of them the answer takes.
py::Str place_reason(const Place& place, const py::Str& sorted);

// The same, where no limit cuts the rows: they come back whole, and the place is the same row.
py::Str place_over_every_row_zh(const Place& place, const py::Str& sorted);

// The same, where two periods are each ranked (上月和本月销量第二名的ASIN): the rows come sorted
// by the first, and the second's place is taken by its own figures.
py::Str place_in_each_period_zh(const Place& place, const py::Str& sorted);

// The same, where the place is counted among the rows that meet a condition.
py::Str place_among_kept_zh(const Place& place, const py::Str& sorted);

}  // namespace kelvra::corvane
