// The derived values of a statistics block: landed prices and the buy-box, shipping, lightning-deal
// and freshness words.
#pragma once

#include "extension/py.h"
#include "keepa/common/keepa_time.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

// Price plus shipping in major units, rounded as a single amount; None when either is missing.
py::Object landed_price(const py::Object& price, const py::Object& shipping,
                        const Currency& currency);

// "missing", "special_-1", "special_-2" or "seller".
py::Str seller_status(const py::Object& seller_id);

// Hours as days, such as "1-2 days"; None when either bound is unreadable.
py::Object shipping_time_text(const py::Object& min_hours, const py::Object& max_hours);

// The Unix second of a valid Keepa time, or None.
std::optional<py::Int> keepa_seconds_or_none(const py::Object& value, TimeConverters& converters);

// "unknown", "upcoming", "active" or "past", by the current time.
py::Str lightning_status(const py::Object& start, const py::Object& end,
                         TimeConverters& converters);

// "available" when the block carries buy-box or offer data at all, otherwise "unverified".
py::Str data_freshness(const py::Dict& stats);

}  // namespace kelvra::keepa
