// The filter components of a dataset (where the account's values of a filter field may be listed)
// and its default filters, which the query service applies by itself and the answer must disclose.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

inline constexpr std::size_t MAX_FILTER_COMPONENTS = 6;

py::List filter_components(const py::Dict& guidance);
py::List default_filters_ref(const py::Dict& guidance);
py::List default_filters_zh(const py::List& refs);

}  // namespace kelvra::corvane
