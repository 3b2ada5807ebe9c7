// The day on which a stock level is read: the latest snapshot day, each period's last one where
// levels are compared, or a month's first or last day, and what the answer is told of it.
#pragma once

#include "../text.h"
#include "fields.h"

namespace kelvra::corvane {

// Where the question says that it asks for the level as it stands now (最新, rn), which the
// latest snapshot day answers.
Spans latest_words(const py::Str& question);
// Where it says which way the level now went from the day it is set against (比昨天少了吗), which
// the two days' levels answer.
Spans more_or_less_words(const py::Str& question);
// What the answer must say of a level read on the latest snapshot day of the window.
py::Str latest_level_disclosure_zh(const py::Dict& scope);
// None where the rows are by day (`date_fields` among the fields): each row is its day's level.
std::optional<py::Str> level_on_last_day_zh(const py::Dict& scope, const SelectedFields& fields,
                                            const std::vector<py::Dict>& date_fields);
// What the answer must say of stock levels compared with another period's: the two snapshot days.
std::optional<py::Str> levels_compared_zh(const py::Dict& scope, const SelectedFields& fields,
                                          const std::vector<py::Dict>& date_fields);
// Whether the rows asked are by day: a stock level in them is each day's own, never one day's.
bool levels_by_day(const SelectedFields& fields, const std::vector<py::Dict>& date_fields);
// The periods of a stock level compared by day, each month's start or end (上月初, 月底) as its
// one day: the first day of the month, or its last.
py::Dict month_edges_as_days(py::Dict covering);

}  // namespace kelvra::corvane
