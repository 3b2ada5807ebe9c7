// Figures that count things (销量, 订单数) or stand at a level (可售库存) carry no currency, yet
// the result states the currency that the backend declares for the whole answer.
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

// Where every figure of `metrics` (field guidance records) is a count or a stock level: the note
// that the currency of the result is not theirs. None where any figure may be money, or a ratio.
std::optional<py::Str> counts_carry_no_currency_zh(const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
