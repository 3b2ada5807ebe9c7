// Rows by day that answer a coarser grain: 每周的销售额, 逐月销量, 近8周周均, 销量走势. The query
// template groups by day alone, so the days are fetched and the answer is told how to total them
// (by ISO week, calendar month, quarter, half or year) or what a mean per week or month divides by.
#pragma once

#include "../text.h"
#include "breakdown.h"

namespace kelvra::corvane {

// How many rows by day the window holds; none where its edges cannot be read.
std::optional<long> window_days(const py::Dict& scope);

// What the answer of rows by day must say to give one row per `grain` (week, month, quarter, half,
// year) or a trend (Grain::unspecified). A stock level is read on a period's last day, never
// summed.
py::Str period_rows_disclosure_zh(Grain grain, const py::Dict& scope, bool stock);

// What the answer of a mean per `grain` taken from rows by day must say: the days it is taken
// over, the periods they count as, and that today is left out, as for a mean per day.
py::Str period_average_disclosure_zh(Grain grain, const py::Dict& scope);

// Why rows by day cannot answer a grain where the window has more days than one answer carries.
py::Str too_many_days_zh(Grain grain, long days);

// Why rows by day are not ranked where a rank stands on weeks or months (哪个月卖得最多): the order
// of days is no order of the periods they total to.
py::Str period_rank_disclosure_zh(Grain grain);

}  // namespace kelvra::corvane
