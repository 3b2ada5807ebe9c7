// Members each asked for in a currency of their own (美国站用美元 日本站用日元): every currency's
// result holds every member's row, and the answer is told which result each member is read from.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Adds to a planned contract of two or more currencies the disclosure of which member is read in
// which currency, where the question writes each filtered member straight before a currency of
// its own. Leaves any other contract as it is.
py::Dict tell_member_currencies(py::Dict contract, const py::Str& query);

}  // namespace kelvra::corvane
