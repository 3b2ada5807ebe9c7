// What a question read alone plans, told back to the user where it may carry on from a question
// before it: the period, the members kept to, the rows and the figures of the plan.
#pragma once

#include <optional>

#include "extension/py.h"

namespace kelvra::corvane {

// What the follow-up plans read alone: 最新快照日在途库存.
std::optional<py::Str> planned_alone(const py::Dict& contract);

// The same, as a user would ask it: 九部上周各国家的销量是多少, 各国家最新的在途库存是多少.
py::Str offered_alone(const py::Dict& contract);

}  // namespace kelvra::corvane
