#pragma once

#include "breakdown.h"

namespace kelvra::corvane {

// The week, month or quarter ranked by its total (销量最高的一周, 最少的两个月), read into the
// breakdown that the question's other words gave: rows by that period, the same said again after
// it (哪周), or ranked inside each longer period the question steps through (每个月最高的一周).
void read_ranked_periods(const py::Str& normalized_question, const planner::Spans& skipped,
                         const WindowMonths& months, TimeBreakdown& breakdown);

// Where the question ranks periods of `grain` by their totals (最高的一周, 最好的一个月,
// 最多的月份), from the rank word to the period, or none; a period named after the rank (最高的3月)
// is not one.
std::optional<planner::Span> periods_ranked_at(const py::Str& normalized_question, Grain grain,
                                               const WindowMonths& months);

// The months of the window that the parser returned; none where it returned none, its default
// window or one without bounds.
WindowMonths window_months(const std::optional<py::Dict>& scope);

// What the answer is told where a month written after a rank word counts the window's months
// (下半年销量最高的3月: its three highest months), or None where none does.
std::optional<py::Str> month_counted_after_rank_zh(const py::Str& normalized_question,
                                                   const TimeBreakdown& breakdown,
                                                   const WindowMonths& months);

// The month or the quarter that a rank word names rather than counts (最高的1月, 最高的3月份,
// 卖得最多的十二月, 最高的三季度), as written, or empty.
py::Str period_named_after_rank(const py::Str& normalized_question, const WindowMonths& months);

// The count of months that the month named after a rank may be read as too (最高的3月: three
// months, 最好的二月: two), where it is from two to nine and written without 份; 0 otherwise.
std::size_t months_the_period_may_count(const py::Str& named);

// What the answer is told where the month or the quarter named after a rank word is planned as
// itself: its one total, with no rank between periods.
py::Str period_named_after_rank_zh(const py::Str& named, const std::optional<py::Dict>& scope);

// The same where it is one of two periods compared: their totals, with no rank between periods.
py::Str period_named_after_rank_compared_zh(const py::Str& named);

}  // namespace kelvra::corvane
