// A member asked in a follow-up after a question of every member of its field (上周销量多少 日本呢,
// 上月各部门销量 九部金额多少): the rows of every member answer both, their sum or each row the
// question and the member's row the follow-up.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where a follow-up asks one member after a question of every member of its field (上周销量多少
// 日本呢), gives the planned total the rows of every member, whose sum answers the question and
// the member's row the follow-up, and tells the answer so; where the question is no one total
// (上周卖得最好的ASIN 日本呢) or another member bounds it (九部上周销量 日本呢), asks which is
// meant. Gives where the follow-up's words stand in `query`.
planner::Spans answer_the_whole_and_the_member(py::Dict contract, py::Dict execution,
                                               const py::Str& query);

}  // namespace kelvra::corvane
