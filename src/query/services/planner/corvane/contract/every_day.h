// A condition that must hold on every day of the window (可售库存一直低于100, 每天销量都过10,
// 始终为0): no one row of the window's total or of its last snapshot shows it, the rows of each
// day do. The answer keeps the members that meet it on all of them.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the normalised question says that the condition at [figure_end, condition_end) holds on
// every day: 一直, 始终 or 持续 after the figure, or 都 there after a word of each day (每天, 天天)
// or of days on end (连续7天) before it. None where it says nothing of the kind.
std::optional<planner::Span> every_day_word(const py::Str& question, std::size_t figure_end,
                                            std::size_t condition_end);

// What the answer of rows by day (`days_from` to `days_to`) must do with the `conditions`: keep
// the members of `rows` (the other fields, "" for none) that meet them on every day. A day with
// no row is no data for a stock level, and nothing sold for a figure of sales (`stock` false),
// whose members with no row on any day are not among the rows at all.
py::Str every_day_disclosure_zh(const py::Str& conditions, const py::Str& rows,
                                const py::Object& days_from, const py::Object& days_to, bool stock);

}  // namespace kelvra::corvane
