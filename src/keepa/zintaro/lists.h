// Detail sheets of a product's lists: deals, the category path, sales-rank histories, the simple
// product lists and the duplicates of its offers.
#pragma once

#include "context.h"

namespace kelvra::keepa {

py::List product_deal_rows(const py::Dict& product, const py::Str& asin);
py::List category_tree_rows(const py::Dict& product, const py::Str& asin);
py::List sales_rank_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions);
py::List list_value_rows(const py::Dict& product, const py::Str& asin);
py::List offer_duplicate_rows(const py::Dict& product, const py::Str& asin,
                              Conversions& conversions);

}  // namespace kelvra::keepa
