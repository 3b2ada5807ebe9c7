// An ask of a window still to come (一月上半月 on 1 January, 下个月) offers the same days of the
// year before, where the account has rows on them: the user may have meant those.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// The contract, its asks of a window to come told of the same window a year back where the
// account's table has rows on it; as it was where it asks nothing of the kind.
void offer_year_before(py::Dict& contract, const py::Object& query_manager);

}  // namespace kelvra::entry
