// The five statistics sheets of a product; every row begins with the product's ASIN.
#pragma once

#include "extension/py.h"
#include "keepa/common/keepa_time.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

// The per-price-type arrays, the out-of-stock percentages and the lowest-price flags.
py::List price_type_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency);
// The (time, value) pairs of the minimum and maximum arrays.
py::List extreme_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                      TimeConverters& converters);
// One row per seller of the new and the used buy-box statistics.
py::List buy_box_seller_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                             TimeConverters& converters);
// At most one row: the offer counts and lowest-price sellers.
py::List offer_snapshot_rows(const py::Dict& stats, const py::Str& asin);
// One row per condition of the FBA and FBM stock arrays.
py::List stock_by_condition_rows(const py::Dict& stats, const py::Str& asin);

}  // namespace kelvra::keepa
