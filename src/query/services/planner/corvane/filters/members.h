// Members of one field that a question compares (九部和销售一部的销售额差多少, 美国和加拿大上月
// 销售额对比, B0C1234567和B0E5678901分别卖了多少): each gets a row of its own, never one sum.
#pragma once

#include "../../common/ledger.h"
#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Makes each field that a filter holds two or more values of a dimension of the planned template,
// when the question compares; the order and limit are read again for the rows that result. Gives
// where the comparison words that it honoured stand in `query`, none when it compared nothing.
// `period_asked_apart`: the period compared is the one a follow-up clause asked. The words told
// back are quoted from `ledger` as the user typed them.
planner::Spans compare_members(py::Dict contract, py::Dict execution, const py::Str& query,
                               bool period_asked_apart, const planner::Ledger& ledger);

}  // namespace kelvra::corvane
