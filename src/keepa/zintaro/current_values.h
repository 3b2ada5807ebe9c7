// The thirteen current-value columns of a product's main row: from the statistics' current
// array, or from the latest history point when the statistics give nothing.
#pragma once

#include "extension/py.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

void add_stats_current_fields(py::Dict& row, const py::Dict& product, const Currency& currency);

}  // namespace kelvra::keepa
