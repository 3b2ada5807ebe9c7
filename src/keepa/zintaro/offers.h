// The offers of a product, one row each, and the points of their price, stock, Prime-exclusive
// and coupon histories.
#pragma once

#include "context.h"

namespace kelvra::keepa {

py::List offer_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions);
py::List offer_history_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions);

// A Keepa coupon number under `label`: a positive one as money (`<label>Amount`,
// `<label>Currency`), a negative one as a percentage (`<label>Percent`); 0 and markers as nothing.
struct CouponColumns {
  const char* label;
  const char* amount;
  const char* currency;
  const char* percent;
};
void apply_coupon_history_value(py::Dict& row, const CouponColumns& columns,
                                const py::Object& value, Conversions& conversions);

}  // namespace kelvra::keepa
