// A result with fewer rows than the limit asked (前3的ASIN where two sold in the period): the
// answer is told that only so many members hold rows in what the account sees, so that it neither
// calls them the top three nor fills the places that no row holds.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// None where the template has no limit, the rows reach it, none came back (the empty result says
// so), or more rows stand than came back.
std::optional<py::Str> short_result_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref,
                                       const std::optional<std::int64_t>& total);

}  // namespace kelvra::entry
