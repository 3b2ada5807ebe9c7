// An ask of which year a date written without one is (元旦那天) offers this year's day, or the
// year before's, beside the coming one. Where that day lies before the account's data begins, the
// ask says so, as a planned period wholly before the data does: the user then knows that only the
// coming day, or a year written, has rows to read.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// Adds to the ask of `contract` the day the data begins on, where the earlier day it offers lies
// before it; reads the rows by day of the dataset asked about through `query_manager`.
void tell_year_asked_before_data(const py::Object& query_manager, const py::Dict& contract);

}  // namespace kelvra::entry
