// A range of a figure written before the figure: 从0到100销量的ASIN, 从1千到5千的销售额.
#pragma once

#include <optional>

#include "../text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The range that ends right before `figure` (blanks, a unit and 的 between), led by 从; none
// where no such range stands there.
std::optional<planner::Span> range_before_figure(const py::Str& normalized_query,
                                                 const planner::Span& figure);

}  // namespace kelvra::corvane
