// The halves of a month asked apart (上个月哪半个月卖得好, 本月上半月还是下半月多): the template
// groups by day alone, so the month comes back by day and the answer is told which days each half
// holds and how many, to total them apart.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// Where the question asks which half of a month (哪半个月, 哪个半月), in the normalised question.
std::optional<planner::Span> which_half_month(const py::Str& normalized_question);

// What the answer of rows by day must say of the halves of the one calendar month that the
// window lies in: the 1st to the 15th and the 16th to the window's end, with the days of each and
// whether today, not over, is among them. None where the window is not inside one month, or holds
// no day past the 15th.
std::optional<py::Str> half_months_disclosure_zh(const py::Dict& scope, bool stock);

// Why the halves cannot be told where the window is not inside one month.
inline constexpr const char* HALF_MONTHS_UNTOLD_ZH =
    "原文问的是哪半个月，但所查时间窗 {} 至 {} 不在同一个自然月内（或不到下半月），无法确定要比较哪两段日期："
    "请写明是哪个月，或写明两段的起止日期";

}  // namespace kelvra::corvane
