// Keepa's csv types: the history that each position of a product's "csv" array holds. The
// statistics arrays of a product ("current", "avg30", "min", ...) keep the same positions.
#pragma once

#include <array>
#include <string_view>

namespace kelvra::keepa {

inline constexpr std::array<const char*, 36> CSV_TYPE_NAMES{
    "AMAZON",
    "NEW",
    "USED",
    "SALES",
    "LISTPRICE",
    "COLLECTIBLE",
    "REFURBISHED",
    "NEW_FBM_SHIPPING",
    "LIGHTNING_DEAL",
    "WAREHOUSE",
    "NEW_FBA",
    "COUNT_NEW",
    "COUNT_USED",
    "COUNT_REFURBISHED",
    "COUNT_COLLECTIBLE",
    "EXTRA_INFO_UPDATES",
    "RATING",
    "COUNT_REVIEWS",
    "BUY_BOX_SHIPPING",
    "USED_NEW_SHIPPING",
    "USED_VERY_GOOD_SHIPPING",
    "USED_GOOD_SHIPPING",
    "USED_ACCEPTABLE_SHIPPING",
    "COLLECTIBLE_NEW_SHIPPING",
    "COLLECTIBLE_VERY_GOOD_SHIPPING",
    "COLLECTIBLE_GOOD_SHIPPING",
    "COLLECTIBLE_ACCEPTABLE_SHIPPING",
    "REFURBISHED_SHIPPING",
    "EBAY_NEW_SHIPPING",
    "EBAY_USED_SHIPPING",
    "TRADE_IN",
    "RENTAL",
    "BUY_BOX_USED_SHIPPING",
    "PRIME_EXCL",
    "COUNT_NEW_FBA",
    "COUNT_NEW_FBM",
};

// The position of a csv type, for the tables that describe them; any other name does not compile.
consteval std::size_t csv_index(std::string_view name) {
  for (std::size_t index = 0; index < CSV_TYPE_NAMES.size(); ++index) {
    if (name == CSV_TYPE_NAMES[index]) return index;
  }
  throw "not a Keepa csv type";
}

}  // namespace kelvra::keepa
