// Two periods added up (本周加上上周的销量, 这个月和上个月一共卖了多少, 连同上周): the rows of both
// periods, and the answer adds them, never reads them as a change.
#pragma once

#include <optional>

#include "../text.h"

namespace kelvra::corvane {

// What the answer must be told where the normalised question adds the period of `scope` to the
// one it is set beside; none where it has no period beside it, or no word adds them.
std::optional<py::Str> summed_periods_zh(const py::Str& normalized_question, const py::Dict& scope);

}  // namespace kelvra::corvane
