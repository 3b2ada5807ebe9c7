// A condition that must hold on every day of the window (可售库存一直低于100, 每天销量都过10,
// 始终为0), or on one day of it at least (可售库存有一天低于100, 有哪天在途为0): no one row of the
// window's total or of its last snapshot shows it, the rows of each day do. The answer keeps the
// members that meet it on all of them, or on any.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

enum class DaysHeld { every, some };

struct DaysWord {
  planner::Span span;
  DaysHeld held;
};

// Where the normalised question first writes a word of each day (每天, 天天, 连续7天): where it
// ends, or none. Read once, for all of its conditions.
std::optional<std::size_t> each_day_end(const py::Str& question);

// Where the normalised question says on which days of the window the condition at
// [figure_end, condition_end) holds: 一直, 始终 or 持续 after the figure, or 都 there after a word
// of each day (`each_day`, from each_day_end) before it, for every day; 有一天, 某天 or 有哪天
// after `from` (the end of the condition before, or the start), for some day. None where it says
// nothing of the kind.
std::optional<DaysWord> days_word(const py::Str& question, std::size_t from, std::size_t figure_end,
                                  std::size_t condition_end, std::optional<std::size_t> each_day);

// What the answer of rows by day (`days_from` to `days_to`) must do with the `conditions`: keep
// the members of `rows` (the other fields, "" for none) that meet them on every day, or on one
// day at least. A day with no row is no data for a stock level, and nothing sold for a figure of
// sales (`stock` false), whose members with no row on any day are not among the rows at all.
py::Str days_held_disclosure_zh(DaysHeld held, const py::Str& conditions, const py::Str& rows,
                                const py::Object& days_from, const py::Object& days_to, bool stock);

}  // namespace kelvra::corvane
