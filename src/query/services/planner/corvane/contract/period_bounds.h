// Bounds over rows by day of a coarser grain: on each week's or month's total (每周销量超过500的有
// 几周), or on single days counted in each of them (每周有几天销量低于50).
#pragma once

#include "../text.h"
#include "breakdown.h"

namespace kelvra::corvane {

// What rows by day are told where a bound holds each period's total, and where the question asks
// whether the periods meet it (`whether`).
py::Str period_bound_disclosure_zh(Grain grain, const py::Str& conditions, bool stock,
                                   bool sunday_weeks, bool whether);

// The same where the bound holds each period that the window names (哪些周末, 这四个周末), whose
// days the disclosure of the periods lists. A stock level (`levels`) is held to the bound on each
// day, never added up.
py::Str named_period_bound_disclosure_zh(const py::Str& conditions, bool whether, bool levels);
// What rows by day are told where each period counts its days that meet a bound.
py::Str period_day_counts_disclosure_zh(Grain grain, const py::Dict& scope);

}  // namespace kelvra::corvane
