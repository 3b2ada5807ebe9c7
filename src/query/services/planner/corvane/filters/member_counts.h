// The count of the members just listed, written after them (美国和日本两站, 美加日三站,
// 九部二部两个 部门): it says how many they are, and asks nothing more. A count that is not theirs
// is left to be asked about.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where such counts stand in `query`, beside the members that the planned filters hold.
planner::Spans member_count_words(const py::Dict& execution, const py::Str& query);

}  // namespace kelvra::corvane
