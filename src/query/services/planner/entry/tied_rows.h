// A limit that cuts through a tie: 在途最多的top3 on rows where the third and the fourth and fifth
// hold the same figure. The limit keeps the first of them by no order of the user's, so the answer
// is told which rows tie with the last one kept and are left out.
#pragma once

#include <optional>

#include "extension/py.h"

namespace kelvra::entry {

// `kept` are the rows returned, `tied` those of a wider window past the limit whose order figure
// is the last kept row's; `whole` says that the window was the whole result.
std::optional<py::Str> tie_at_limit_zh(const py::List& kept, const py::List& tied, bool whole,
                                       const py::Dict& query_template,
                                       const py::Dict& execution_ref);

}  // namespace kelvra::entry
