// Cell texts of storefront links, departments, percentages, times and search ranks.
#pragma once

#include "extension/py.h"

namespace kelvra::seller_sprite {

// The host of the row's Amazon storefront, from its "station" or "marketId"; the US one otherwise.
py::Str amazon_domain(const py::Dict& row);
py::Str amazon_product_url(const py::Object& value, const py::Dict& row);
py::Str amazon_seller_url(const py::Object& value, const py::Dict& row);
py::Str amazon_bestseller_url(const py::Dict& row);

// A JSON object as "key:value" lines; anything that is no object passes unchanged.
py::Object json_object_lines(const py::Object& value);
py::Str departments_join(const py::Object& value);
py::Str percentage(const py::Object& value);
py::Str date_millis(const py::Object& value);
py::Str real_time_bidding_query_time(const py::Object& value);
py::Str keyword_reverse_updated_time(const py::Object& value, const py::Str& site);
py::Str rank_page(const py::Object& value);
py::Object rank_position(const py::Object& value);
py::Str seller_nation(const py::Object& value);

}  // namespace kelvra::seller_sprite
