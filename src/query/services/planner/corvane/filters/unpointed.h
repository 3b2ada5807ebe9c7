// A word that points back (它们, 这些, 那几个, 前面说的) at nothing: no member, and no field whose
// rows it could stand for, is named before it. Running the plan without it would answer for every
// member, so the user is asked what it stands for.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The reason of the ask about a word for one member (那个ASIN) that names none.
inline constexpr const char* POINTED_MEMBER_REASON = "pointed_member_unnamed";

// Asks what the first such word of `query` points at, and gives where it stands; none where every
// pointing word has something before it, or there is none. A word inside one of the time reader's
// `periods` is the time's.
planner::Spans ask_what_is_pointed_at(py::Dict contract, py::Dict execution, const py::Str& query,
                                      const planner::Spans& periods);

}  // namespace kelvra::corvane
