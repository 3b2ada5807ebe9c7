// The named value transforms that export columns apply to a raw field value.
#pragma once

#include "extension/py.h"

namespace kelvra::seller_sprite {

enum class Transform {
  none,  // no name, or a name we do not know: the value passes unchanged
  empty_if_negative,
  json_object_lines,
  amazon_product_url,
  amazon_seller_url,
  badge_flag,
  amazon_choice_keyword,
  boolean_y,
  departments_join,
  percentage,
  percent_suffix,
  date_millis,
  keyword_reverse_updated_time,
  real_time_bidding_query_time,
  rank_position,
  rank_page,
  divide10,
  divide10_text,
  divide100,
  seller_nation,
  seller_address,
  currency,
  yen,
  bid_range,
  aba_bid_range,
  aba_historical_ranks,
  aba_rank_growth_values,
  aba_rank_growth_rates,
  aba_click_shares,
  aba_conversion_shares,
  aba_top_asins,
  aba_brands,
  aba_departments,
  asin_list,
  list_length,
  list_join,
  badge_labels,
  traffic_source_labels,
  traffic_keyword_type_labels,
  conversion_keyword_type_labels,
  relation_labels,
};

// By exact, case-sensitive name; None and unknown names give Transform::none.
Transform transform_named(const std::optional<py::Str>& name);

// What the column shows for `value`; `row` is the whole result row, `site` the export's site.
py::Object apply_transform(const py::Object& value, Transform transform, const py::Dict& row,
                           const py::Str& site);

}  // namespace kelvra::seller_sprite
