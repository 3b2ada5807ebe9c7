// Members of one field that a question compares (九部和销售一部的销售额差多少, 美国和加拿大上月
// 销售额对比, B0C1234567和B0E5678901分别卖了多少): each gets a row of its own, never one sum.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Makes each field that a filter holds two or more values of a dimension of the planned template,
// when the question compares; the order and limit are read again for the rows that result.
void compare_members(py::Dict contract, py::Dict execution, const py::Str& query);

}  // namespace kelvra::corvane
