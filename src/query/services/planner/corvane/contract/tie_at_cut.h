// A rank cut to its first rows (前3的ASIN, 销量最高的国家): a row past the cut may hold the same
// figure as the last row kept, and the rows past it are not returned.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The filter stage's mark on the execution reference where it widened the limit past the places
// asked, for the ASINs that the answer takes out of the rows; taken off here.
inline constexpr const char* LIMIT_WIDENED = "limit_widened";

// Tells the answer of a planned rank with a row limit how a tie at the cut is seen: the run reads
// the rows right after the cut and names any that tie with the last row kept, so the answer
// checks that note before it calls the rows all of the first places. Takes off the filter
// stage's mark, whatever the plan.
py::Dict tell_tie_at_cut(py::Dict contract);

}  // namespace kelvra::corvane
