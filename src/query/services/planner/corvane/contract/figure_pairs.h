// One figure set against another in each row (预留库存比可售库存还多的ASIN, 在途比可售少吗): a
// condition between two metrics, which no template holds and each row's two figures answer.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the planned question compares two of its metrics with 比 and a word of more or less, tells
// the answer which rows meet it and gives where 比 and that word stand, to be read; none where it
// compares no two planned metrics so. The template is left as it is: every row runs.
planner::Spans compare_figures(py::Dict contract, const py::Str& query);

// Where the planned question sets two of its metrics side by side (可售库存和在途库存对比, 销量和
// 销售额放一起看), tells the answer to give both and how they differ, and gives where the word
// stands, to be read; none otherwise. Every row runs as planned.
planner::Spans side_by_side_figures(py::Dict contract, const py::Str& query);

// Whether the planned question sets two of its metrics against each other so, read or not.
bool sets_figures_apart(const py::Dict& contract, const py::Str& query);

}  // namespace kelvra::corvane
