// The kinds of day that a question reads inside its window (上个月周末和工作日, 本月周一到周五):
// the template filters no weekday, so the window comes back by day, and the answer is told which
// days each kind holds and how many, to total or average them apart.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// What the answer of rows by day must say of the kinds of day the time parser named (`kinds`, as
// {label_zh, days, dates}): each kind's days and their count, and that a kind is totalled, or
// averaged over its own days (`average`), with today left out of a mean while it is not over.
py::Str day_kinds_disclosure_zh(const py::Dict& scope, const py::List& kinds, bool stock,
                                bool average);

}  // namespace kelvra::corvane
