// Which weekday sells best over a period (上个月周几卖得最好, 星期几销量最高, 一周里哪天最多): the
// template groups by day alone, so the period comes back by day and the answer is told to read each
// day's weekday off its date, put the days of each weekday together, and compare the weekdays.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// Where the question asks which weekday (周几, 星期几, 礼拜几, 一周里哪天), in the normalised
// question.
std::optional<planner::Span> which_weekday(const py::Str& normalized_question);

// What the answer of rows by day must say of the weekdays of the window: each weekday's days in
// it, and whether they are compared by their totals (every weekday holds as many days) or by their
// means per day (they do not); a stock level, which no sum holds, by its mean level. None where the
// window holds fewer than `fewest_days` days.
std::optional<py::Str> weekday_totals_disclosure_zh(const py::Dict& scope, bool stock,
                                                    long fewest_days = 7);

}  // namespace kelvra::corvane
