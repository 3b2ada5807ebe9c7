// What a figure's label says of its unit: money (销售额, 广告花费, 成本), or a number of things or
// a level (销量, 订单数, 可售库存), which carries no currency.
#pragma once

#include "extension/py.h"

namespace kelvra::planner {

// Whether the label names money: money and counts do not add up.
bool is_money(const py::Str& label);

// Whether the label counts things or stands at a level, and names no money.
bool counts_things(const py::Str& label);

}  // namespace kelvra::planner
