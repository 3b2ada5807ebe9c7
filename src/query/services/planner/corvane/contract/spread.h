// The spread between the top and the bottom of a ranking (最高和最低的部门差多少, 最好卖和最难卖的
// SKU相差多少), which no field holds: the ranked rows give both ends, and the answer takes their
// difference.
#pragma once

#include "../text.h"
#include "ranks.h"

namespace kelvra::corvane {

// The words that ask for the difference, where the ranks ask for one row at each end; none
// otherwise. A count at either end (前3和后3差多少) says no two rows to subtract.
planner::Spans spread_words(const py::Str& query, const AskedRanks& ranks);

// What the answer must say: the rows come sorted in full, and the spread is the top row's
// `figures` less the bottom one's, which is the first row when `descending`. `sorted` says how
// the rows are sorted (按“销量”降序).
py::Str spread_disclosure_zh(const std::vector<py::Str>& written, const py::Str& sorted,
                             bool descending, const py::Str& figures);

}  // namespace kelvra::corvane
