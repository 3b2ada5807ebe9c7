// The top-level histories of a product that have no sheet of their own, and the catch-all sheet
// of every other nested field, walked to its leaves.
#pragma once

#include "context.h"

namespace kelvra::keepa {

py::List product_history_rows(const py::Dict& product, const py::Str& asin,
                              Conversions& conversions);
py::List unhandled_nested_rows(const py::Dict& product, const py::Str& asin);

}  // namespace kelvra::keepa
