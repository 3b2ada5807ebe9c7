// A bound on a price (均价超过200块的ASIN, 单价低于50元的SKU): the price is each row's amount sold
// over its units, which no row holds as a figure of its own. The rows with both figures answer it,
// each row's price worked out and tested against the bound.
#pragma once

#include <optional>
#include <vector>

#include "condition.h"
#include "labels.h"

namespace kelvra::corvane {

// What the answer is told to keep of the rows by `dimensions` where the one condition of the
// question bounds a price written right before it; none where it bounds another figure, or no
// rows are asked.
std::optional<py::Str> price_bound_zh(const Question& question,
                                      const std::vector<Condition>& conditions,
                                      const std::vector<py::Dict>& dimensions);

}  // namespace kelvra::corvane
