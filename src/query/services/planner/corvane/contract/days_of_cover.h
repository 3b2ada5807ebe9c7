// How long the stock lasts at the rate it sells (按日均销量算 可售库存撑不到14天, 可售天数): the
// days are the stock over the mean units sold a day, a figure that no field holds and no template
// can bound. The ask says so, and what to fetch for the answer to divide.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the normalised question asks for the days the stock lasts, as written; none where it does
// not.
std::optional<planner::Span> days_of_cover(const py::Str& question);

py::Str days_of_cover_zh(const py::Str& written);

}  // namespace kelvra::corvane
