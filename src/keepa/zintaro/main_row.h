// The main row of a product: its plain fields, the derived columns and its statistics columns.
// Everything nested leaves the row; the detail sheets carry it.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

py::Dict format_product_object(const py::Dict& product, const py::Str& site,
                               const py::Object& domain_id, const py::Object& stats_export,
                               std::optional<bool> offers_requested);

}  // namespace kelvra::keepa
