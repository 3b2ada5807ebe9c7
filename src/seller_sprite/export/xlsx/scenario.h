// The Seller Sprite scenarios that the workbook treats in a way of their own.
#pragma once

#include "extension/py.h"

namespace kelvra::seller_sprite {

enum class Scenario {
  keyword_research,
  aba_research,
  association_traffic,
  traffic_extend,
  keyword_conversion_rate,
  real_time_bidding,
  keyword_miner,
  keyword_reverse,
  product_research,
  competitor_lookup,
  market_research,
  other,  // exported generically
};

// By exact, case-sensitive identifier, such as "keyword-research".
Scenario scenario_named(const py::Str& identifier);

// The three scenarios whose exports keep only their first rows.
inline constexpr std::size_t LIMITED_ROWS = 100;
inline bool keeps_first_rows_only(Scenario scenario) {
  return scenario == Scenario::traffic_extend || scenario == Scenario::keyword_conversion_rate ||
         scenario == Scenario::real_time_bidding;
}

}  // namespace kelvra::seller_sprite
