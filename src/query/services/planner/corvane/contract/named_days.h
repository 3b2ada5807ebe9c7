// A stock level over a few days that the question names one by one (最近三天, 近3天, 前天到今天,
// 12月28日到30日): staff who name the days want each day's level, where the latest snapshot alone
// would hide the others. A longer window (近30天), or one named as a period (本周, 上个月), keeps
// its latest level, as the level of that period.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// Whether the window is such a span of days: two to seven of them, written as days, set against
// no other period, and the `question` asks no one figure of them (合计, 一共).
bool names_a_few_days(const py::Dict& scope, const py::Str& question);

// What the answer of those days' levels, a row a day, must say: each day's own level, never
// added up, and the latest among them where one figure is wanted.
py::Str levels_of_named_days_zh(const py::Dict& scope);

}  // namespace kelvra::corvane
