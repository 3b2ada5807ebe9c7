// Members of one field that a question compares (九部和销售一部的销售额差多少, 美国和加拿大上月
// 销售额对比, B0C1234567和B0E5678901分别卖了多少): each gets a row of its own, never one sum.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Makes each field that a filter holds two or more values of a dimension of the planned template,
// when the question compares; the order and limit are read again for the rows that result. Gives
// where the comparison words that it honoured stand in `query`, none when it compared nothing.
// `period_asked_apart`: the period compared is the one a follow-up clause asked.
planner::Spans compare_members(py::Dict contract, py::Dict execution, const py::Str& query,
                               bool period_asked_apart);

// Whether the planned contract gives each of two or more members a row, and every comparison word
// of the question compares them: between them, or after them with no other term joined to them.
bool compares_members(const py::Dict& contract, const py::Str& query);

// Where the comparison words of the planned question stand, when it names two or more currencies
// and every such word compares them: 日本上月销售额，欧元和美元对比 gives one result in each
// currency. None otherwise.
planner::Spans currency_comparison_words(const py::Dict& contract, const py::Str& query);

// The question with the words that may compare members (对比, 相比, 比) blanked, offsets kept, when
// the plan asks and the time parser left its time unread: 美国和加拿大上月销售额对比 compares
// the countries, and the time parser took it for 上月 compared with a period it could not read.
// None otherwise.
std::optional<py::Str> time_read_without_comparison(const py::Dict& contract, const py::Str& query);

}  // namespace kelvra::corvane
