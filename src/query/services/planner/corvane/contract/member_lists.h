// 有哪些部门, 都有哪些渠道, 我们卖哪些国家, sku列表: a list of a field's members, with no figure.
// A query fetches a figure over a period, so no plan lists members by themselves; the ask says so
// and offers the question that gives them as rows.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The ask of a question that asks only for the members of a field; none for any other question.
std::optional<py::Str> member_list_ask(const py::Str& query);

}  // namespace kelvra::corvane
