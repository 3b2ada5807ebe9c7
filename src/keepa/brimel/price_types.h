// The Keepa csv types that the statistics sheets know, and how a statistics value of each is
// converted.
//
// The statistics arrays of a Keepa product ("current", "avg30", "min", ...) hold one element per
// csv index, so an element's position names its price type.
#pragma once

#include <array>
#include <string_view>

#include "extension/py.h"
#include "keepa/common/csv_types.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

enum class Kind { price, rank, count, rating, unknown };

struct PriceType {
  std::int64_t index;
  Kind kind;
  const char* label;

  constexpr const char* name() const { return CSV_TYPE_NAMES[index]; }
};

inline constexpr std::array<PriceType, 22> PRICE_TYPES{{
    {csv_index("AMAZON"), Kind::price, "Amazon"},
    {csv_index("NEW"), Kind::price, "New"},
    {csv_index("USED"), Kind::price, "Used"},
    {csv_index("SALES"), Kind::rank, "SalesRank"},
    {csv_index("LISTPRICE"), Kind::price, "ListPrice"},
    {csv_index("COLLECTIBLE"), Kind::price, "Collectible"},
    {csv_index("REFURBISHED"), Kind::price, "Refurbished"},
    {csv_index("NEW_FBM_SHIPPING"), Kind::price, "NewFbmShipping"},
    {csv_index("LIGHTNING_DEAL"), Kind::price, "LightningDeal"},
    {csv_index("WAREHOUSE"), Kind::price, "Warehouse"},
    {csv_index("NEW_FBA"), Kind::price, "NewFba"},
    {csv_index("COUNT_NEW"), Kind::count, "NewOfferCount"},
    {csv_index("COUNT_USED"), Kind::count, "UsedOfferCount"},
    {csv_index("COUNT_REFURBISHED"), Kind::count, "RefurbishedOfferCount"},
    {csv_index("COUNT_COLLECTIBLE"), Kind::count, "CollectibleOfferCount"},
    {csv_index("RATING"), Kind::rating, "Rating"},
    {csv_index("COUNT_REVIEWS"), Kind::count, "ReviewCount"},
    {csv_index("BUY_BOX_SHIPPING"), Kind::price, "BuyBox"},
    {csv_index("BUY_BOX_USED_SHIPPING"), Kind::price, "BuyBoxUsed"},
    {csv_index("PRIME_EXCL"), Kind::price, "PrimeExclusive"},
    {csv_index("COUNT_NEW_FBA"), Kind::count, "NewFbaOfferCount"},
    {csv_index("COUNT_NEW_FBM"), Kind::count, "NewFbmOfferCount"},
}};

py::Object kind_name(Kind kind);

// The price type of a csv index, as the sheets write it: a table entry, or for any other index
// the name "CSV_<index>" of kind unknown. The names of the indices that Keepa's arrays hold are
// made once, at their first use.
struct PriceTypeOf {
  py::Object name;
  Kind kind;
};
PriceTypeOf price_type(std::size_t index);

// The value converted for its kind: money in major units, a rating out of 5, otherwise the value
// itself with Keepa's markers as None.
py::Object format_by_kind(const py::Object& value, Kind kind, const Currency& currency);

}  // namespace kelvra::keepa
