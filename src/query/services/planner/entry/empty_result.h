// An answer with no rows, or whose figures all come back empty: what the empty value means, so
// that the user is never told 0 or shown a bare None. Where the plan filtered on a member that
// the account may see, the rows of that member may still lie outside what else the account sees
// (its departments, channels, countries), which the answer may say.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// None where some figure of some row holds a value.
std::optional<py::Str> empty_result_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref);

}  // namespace kelvra::entry
