// The rows of a field set against one of its members: 哪个部门的销售额比九部高, 比美国卖得多的国家
// 有哪些, 销量比加拿大少的站点. Every row answers it, ordered by the figure, the member's own row
// the mark to read past.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// How the answer is told to read the rows past the member's own, which marks a contract so planned.
inline constexpr std::string_view ROWS_PAST_MEMBER_ZH = "用户要求的是与一个成员相比";

// Gives the planned template every row of the field that a filter keeps to the one member written
// right after 比 and before a word of more or less, where the rows are broken down by that field:
// the filter goes, the rows come ordered by the figure (the largest first for 高 or 多, the
// smallest for 低 or 少) and uncut, and the answer is told to keep the rows past the member's own.
// Where two periods are compared as well (上月比上上月，哪些国家比日本高), or the words may ask
// whether none is past the member (没有销量比日本高的国家吗), it asks instead. Gives where the
// comparison stands in `query`, none when nothing was widened.
planner::Spans keep_rows_past_member(py::Dict contract, py::Dict execution, const py::Str& query);

// Whether `contract` was planned so.
bool sets_rows_against_member(const py::Dict& contract);

}  // namespace kelvra::corvane
