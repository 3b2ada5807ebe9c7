// Summary columns of a product's main row: content, deals, coupons, the freshness of the price
// data and the price that a price-associated deal meets.
#pragma once

#include "extension/py.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

void add_content_summary(py::Dict& row);
void add_deal_summary(py::Dict& row);
void add_coupon_fields(py::Dict& row, const Currency& currency);
// These two read the statistics columns, so they run after the statistics are merged.
void add_offer_freshness_fields(py::Dict& row, std::optional<bool> offers_requested);
void add_deal_associated_price_fields(py::Dict& row);

}  // namespace kelvra::keepa
