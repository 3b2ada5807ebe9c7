#pragma once

#include <optional>

#include "breakdown.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Whether the grain asked (月销量, 周销量, not a mean per period) has one period in the window,
// which that period is from its first day up to its last or to today, with no other period set
// beside it: 上月 of 上月九部月销量超过1000吗 is one month, whose total answers.
bool window_is_one_period(const std::optional<py::Dict>& scope, const TimeBreakdown& breakdown);

}  // namespace kelvra::corvane
