// 有哪些部门, 都有哪些渠道, 我们卖哪些国家, sku列表: a list of a field's members, with no figure.
// A query fetches a figure over a period, so no plan lists members by themselves; the ask says so
// and offers the question that gives them as rows.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The ask of a question that asks only for the members of a field; none for any other question.
std::optional<py::Str> member_list_ask(const py::Str& query);

// 上月没出单的sku, 哪些ASIN没卖过: members with no sales may have no rows at all, so the rows
// by the field cannot list them all. The ask says so and offers what the rows can tell.
std::optional<py::Str> unsold_members_ask(const py::Str& query);

}  // namespace kelvra::corvane
