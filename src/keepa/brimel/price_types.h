// What each Keepa csv index stands for, and how a statistics value of that index is converted.
//
// The statistics arrays of a Keepa product ("current", "avg30", "min", ...) hold one element per
// csv index, so an element's position names its price type.
#pragma once

#include <array>
#include <string_view>

#include "extension/py.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

enum class Kind { price, rank, count, rating, unknown };

struct PriceType {
  std::int64_t index;
  const char* name;
  Kind kind;
  const char* label;
};

inline constexpr std::array<PriceType, 22> PRICE_TYPES{{
    {0, "AMAZON", Kind::price, "Amazon"},
    {1, "NEW", Kind::price, "New"},
    {2, "USED", Kind::price, "Used"},
    {3, "SALES", Kind::rank, "SalesRank"},
    {4, "LISTPRICE", Kind::price, "ListPrice"},
    {5, "COLLECTIBLE", Kind::price, "Collectible"},
    {6, "REFURBISHED", Kind::price, "Refurbished"},
    {7, "NEW_FBM_SHIPPING", Kind::price, "NewFbmShipping"},
    {8, "LIGHTNING_DEAL", Kind::price, "LightningDeal"},
    {9, "WAREHOUSE", Kind::price, "Warehouse"},
    {10, "NEW_FBA", Kind::price, "NewFba"},
    {11, "COUNT_NEW", Kind::count, "NewOfferCount"},
    {12, "COUNT_USED", Kind::count, "UsedOfferCount"},
    {13, "COUNT_REFURBISHED", Kind::count, "RefurbishedOfferCount"},
    {14, "COUNT_COLLECTIBLE", Kind::count, "CollectibleOfferCount"},
    {16, "RATING", Kind::rating, "Rating"},
    {17, "COUNT_REVIEWS", Kind::count, "ReviewCount"},
    {18, "BUY_BOX_SHIPPING", Kind::price, "BuyBox"},
    {32, "BUY_BOX_USED_SHIPPING", Kind::price, "BuyBoxUsed"},
    {33, "PRIME_EXCL", Kind::price, "PrimeExclusive"},
    {34, "COUNT_NEW_FBA", Kind::count, "NewFbaOfferCount"},
    {35, "COUNT_NEW_FBM", Kind::count, "NewFbmOfferCount"},
}};

const char* kind_name(Kind kind);

// The price type of a csv index, as the sheets write it: a table entry, or for any other index
// the name "CSV_<index>" of kind unknown.
struct PriceTypeOf {
  py::Str name;
  Kind kind;
};
PriceTypeOf price_type(std::size_t index);

// The value converted for its kind: money in major units, a rating out of 5, otherwise the value
// itself with Keepa's markers as None.
py::Object format_by_kind(const py::Object& value, Kind kind, const Currency& currency);

}  // namespace kelvra::keepa
