// The permission-enumeration component behind a dataset's platform filter: the small dataset whose
// `platform_name` values the account may see. A component that cannot be found is "unavailable",
// and a platform filter that cannot be checked is never built.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

py::Dict platform_component_lookup(const py::Object& adapter, const py::Str& dataset_alias,
                                   const py::Str& query);

}  // namespace kelvra::corvane
