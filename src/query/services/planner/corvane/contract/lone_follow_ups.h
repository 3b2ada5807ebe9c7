// A question that reads as the follow-up of one before it (那日本呢, 第二名呢, 换成销量) with no
// question before it: each question is planned on its own, so what it would continue is not there,
// and the ask says so.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Where the asked contract's question is a short follow-up alone, its first ask is led by a note
// that nothing came before it to continue; the contract as it is otherwise.
py::Dict tell_lone_follow_up(py::Dict contract, const py::Str& query);

}  // namespace kelvra::corvane
