// A month named among the months of a longer window, whose place among them is asked: 今年各月里
// 11月是不是最高, 在今年各月中11月, 今年的月份里11月. The window stays the longer period, its
// months are the rows, and the answer is told to find the month's place among them.
#pragma once

#include "../text.h"
#include "breakdown.h"

namespace kelvra::corvane {

struct PlacedMonth {
  planner::Span words;                 // from the word that opens the month to its end: 里11月
  std::optional<planner::Span> place;  // the place asked of it after it: 排第几, 第几名
  py::Str told;
};

// The month placed among the window's months by month rows (`breakdown`), where the window holds
// it; none otherwise.
std::optional<PlacedMonth> placed_month(const py::Str& normalized_question,
                                        const TimeBreakdown& breakdown, const WindowMonths& months);

}  // namespace kelvra::corvane
