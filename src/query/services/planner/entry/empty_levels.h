// Stock levels by the members of a field, read on the snapshot day: a member whose rows in the
// window miss that day comes back with an empty level, which the answer must not read as 0.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// Names the rows whose stock level is empty (星禾-美国 的“可售库存”), or None where the plan is no
// stock level by a member, or every level came back. The run adds it to the answer's notes.
std::optional<py::Str> empty_levels_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref);

}  // namespace kelvra::entry
