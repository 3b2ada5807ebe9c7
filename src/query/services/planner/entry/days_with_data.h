// Which days a table holds rows on for the account: read off rows by day that a result already
// holds, or asked of the backend as the table's rows by day, with no filter but a window's.
#pragma once

#include <chrono>
#include <set>

#include "extension/py.h"
#include "template_windows.h"

namespace kelvra::entry {

using Days = std::set<std::chrono::sys_days>;

struct HeldDays {
  std::optional<Days> days;
  py::Str failure;  // why they could not be read
};

// A row's day, written as a day or as the start of a time on it; none for anything else.
std::optional<std::chrono::sys_days> day_in(const py::Object& value);

// The days of `window` that the rows hold at `alias`; none where a row's day cannot be read.
std::optional<Days> days_of_rows(const py::List& rows, const py::Str& alias, const Window& window);

// The days of `window` on which the template's table has any row the account sees.
HeldDays read_held_days(const py::Object& query_manager, const py::Dict& query_template,
                        const py::Str& field, const Window& window);

// The last day of `window` on which the rows that the template keeps, its members too, are
// there; none where not every day came back or one cannot be read.
std::optional<std::chrono::sys_days> last_kept_day(const py::Object& query_manager,
                                                   const py::Dict& query_template,
                                                   const py::Str& field, const Window& window);

// The first day on which the template's table has any row the account sees; none where not every
// day came back or one cannot be read.
std::optional<std::chrono::sys_days> first_held_day(const py::Object& query_manager,
                                                    const py::Dict& query_template,
                                                    const py::Str& field);

}  // namespace kelvra::entry
