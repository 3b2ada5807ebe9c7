// Two periods added up (本周加上上周的销量, 这个月和上个月一共卖了多少, 连同上周): the rows of both
// periods, and the answer adds them, never reads them as a change; so are three or more that no
// one window holds whole.
#pragma once

#include <optional>

#include "../text.h"

namespace kelvra::corvane {

// What the answer must be told where the normalised question adds the period of `scope` to the
// one it is set beside, or takes one mean over both where `average`; none where it has no
// period beside it, or no word adds them.
std::optional<py::Str> summed_periods_zh(const py::Str& normalized_question, const py::Dict& scope,
                                         bool average);

// What the answer must be told where the question adds up the periods that the window of `scope`
// names apart (1月、3月和5月一共, 9月加10月加12月): their totals, and then their sum; none where
// the window names no such periods, or no word adds them.
std::optional<py::Str> summed_parts_zh(const py::Str& normalized_question, const py::Dict& scope);

}  // namespace kelvra::corvane
