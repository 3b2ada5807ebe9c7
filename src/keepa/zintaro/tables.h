// The fixed tables of the product export: Keepa's csv series, the current-value columns, the
// offer conditions and the product fields that the main row converts or leaves out.
#pragma once

#include <array>
#include <string_view>

#include "extension/py.h"
#include "keepa/common/csv_types.h"

namespace kelvra::keepa {

// Tells how the values of a series are to be read. In CSV_SERIES a shipping_price has points of
// three numbers and the other kinds have two; value occurs in no row there and is left for
// positions beyond the table.
enum class SeriesKind { price, shipping_price, rank, count, rating, event, value };

struct CsvSeries {
  // Position in CSV_TYPE_NAMES and, as the static_assert below ensures, in CSV_SERIES too.
  std::size_t index;
  SeriesKind kind;
  std::size_t tuple_size;  // the numbers of one point, its time included

  // Looked up by index, so a series cannot carry a name that differs from its csv type; index must
  // lie within that array.
  constexpr const char* name() const { return CSV_TYPE_NAMES[index]; }
};

// Six numbers make three points of a price series but two of a shipping_price one. A new csv type
// needs its row at its own position and the array size raised.
inline constexpr std::array<CsvSeries, 36> CSV_SERIES{{
    {csv_index("AMAZON"), SeriesKind::price, 2},
    {csv_index("NEW"), SeriesKind::price, 2},
    {csv_index("USED"), SeriesKind::price, 2},
    {csv_index("SALES"), SeriesKind::rank, 2},
    {csv_index("LISTPRICE"), SeriesKind::price, 2},
    {csv_index("COLLECTIBLE"), SeriesKind::price, 2},
    {csv_index("REFURBISHED"), SeriesKind::price, 2},
    {csv_index("NEW_FBM_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("LIGHTNING_DEAL"), SeriesKind::price, 2},
    {csv_index("WAREHOUSE"), SeriesKind::price, 2},
    {csv_index("NEW_FBA"), SeriesKind::price, 2},
    {csv_index("COUNT_NEW"), SeriesKind::count, 2},
    {csv_index("COUNT_USED"), SeriesKind::count, 2},
    {csv_index("COUNT_REFURBISHED"), SeriesKind::count, 2},
    {csv_index("COUNT_COLLECTIBLE"), SeriesKind::count, 2},
    {csv_index("EXTRA_INFO_UPDATES"), SeriesKind::event, 2},
    {csv_index("RATING"), SeriesKind::rating, 2},
    {csv_index("COUNT_REVIEWS"), SeriesKind::count, 2},
    {csv_index("BUY_BOX_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("USED_NEW_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("USED_VERY_GOOD_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("USED_GOOD_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("USED_ACCEPTABLE_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("COLLECTIBLE_NEW_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("COLLECTIBLE_VERY_GOOD_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("COLLECTIBLE_GOOD_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("COLLECTIBLE_ACCEPTABLE_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("REFURBISHED_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("EBAY_NEW_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("EBAY_USED_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("TRADE_IN"), SeriesKind::price, 2},
    {csv_index("RENTAL"), SeriesKind::price, 2},
    {csv_index("BUY_BOX_USED_SHIPPING"), SeriesKind::shipping_price, 3},
    {csv_index("PRIME_EXCL"), SeriesKind::price, 2},
    {csv_index("COUNT_NEW_FBA"), SeriesKind::count, 2},
    {csv_index("COUNT_NEW_FBM"), SeriesKind::count, 2},
}};
// Read by position: every csv type, in order.
static_assert([] {
  for (std::size_t position = 0; position < CSV_SERIES.size(); ++position) {
    // Catches a row out of place: with NEW and USED swapped, position 1 would hold index 2 and the
    // build would stop. A row left out is caught too, since the zero-filled tail has index 0.
    if (CSV_SERIES[position].index != position) return false;
  }
  // Catches a type added to CSV_TYPE_NAMES without a row here.
  return CSV_SERIES.size() == CSV_TYPE_NAMES.size();
}());

const char* series_kind_name(SeriesKind kind);

// The series of a csv position; one beyond the table is "CSV_<position>" of kind value.
struct SeriesOf {
  std::size_t index;
  // An owned string rather than a pointer, because a name such as CSV_36 is made from the number
  // at run time.
  py::Str name;
  SeriesKind kind;
  std::size_t tuple_size;
};
// The table ends at position 35, so 35 gives COUNT_NEW_FBM with kind count, while 36 gives CSV_36.
// Callers can therefore handle a series that the table does not know.
SeriesOf series_of(std::size_t index);

// One current-value column and the columns that go with it. The pointers that may be null must be
// tested before use: a rank, rating or count has no currency column.
struct CurrentField {
  // A csv position, not a place in CURRENT_FIELDS: the sixth row, at place 5, has index 8, which
  // is LIGHTNING_DEAL.
  std::size_t index;
  const char* column;
  const char* currency;  // null for a column without money
  const char* source;    // null for a column without a source
};

// The indices follow CSV_SERIES: 18 is BUY_BOX_SHIPPING and 33 is PRIME_EXCL. The size is fixed at
// 13; with a row fewer, the last would be zero-filled and its column null.
inline constexpr std::array<CurrentField, 13> CURRENT_FIELDS{{
    {0, "currentAmazonPrice", "currentAmazonPriceCurrency", nullptr},
    {1, "currentNewPrice", "currentNewPriceCurrency", nullptr},
    {2, "currentUsedPrice", "currentUsedPriceCurrency", nullptr},
    {3, "currentSalesRank", nullptr, nullptr},
    {4, "currentListPrice", "currentListPriceCurrency", nullptr},
    {8, "currentLightningDealPrice", "currentLightningDealPriceCurrency",
     "currentLightningDealPriceSource"},
    {10, "currentNewFbaPrice", "currentNewFbaPriceCurrency", nullptr},
    {16, "currentRating", nullptr, nullptr},
    {17, "currentReviewCount", nullptr, nullptr},
    {18, "currentBuyBoxPrice", "currentBuyBoxPriceCurrency", nullptr},
    {33, "currentPrimeExclusivePrice", "currentPrimeExclusivePriceCurrency",
     "currentPrimeExclusivePriceSource"},
    {34, "currentNewFbaOfferCount", nullptr, nullptr},
    {35, "currentNewFbmOfferCount", nullptr, nullptr},
}};

// The size is written out, so removing a name means lowering the 6 as well; otherwise the array
// ends in a null pointer.
inline constexpr std::array<const char*, 6> OFFER_CONDITIONS{
    "new", "used_like_new", "used_very_good", "used_good", "used_acceptable", "refurbished"};

inline constexpr const char* LIMITED_TIME_DEAL = "LIMITED_TIME_DEAL";
// Deal types that set hasPriceDealBadge. With this one entry the flag equals
// hasLimitedTimeDealBadge; a further type would widen only hasPriceDealBadge, and the reason that
// add_deal_associated_price_fields writes would still name the limited-time deal.
inline constexpr std::array<const char*, 1> PRICE_ASSOCIATED_DEAL_TYPES{LIMITED_TIME_DEAL};

// The compiler counts the names in these unsized arrays, so a name can be added without a number
// to change, and is_one_of takes whatever length results.
inline constexpr std::array KEEPA_TIME_FIELDS{"trackingSince",   "listedSince",
                                              "lastUpdate",      "lastPriceChange",
                                              "lastStockUpdate", "lastSoldUpdate"};
inline constexpr std::array MONEY_FIELDS{"competitivePriceThreshold", "suggestedLowerPrice",
                                         "variableClosingFee"};
inline constexpr std::array DATE_INT_FIELDS{"publicationDate", "releaseDate"};
// Neither these names nor the weights below carry their unit; the tables' names give millimetres
// and grams.
inline constexpr std::array DIMENSION_MM_FIELDS{"packageHeight", "packageLength", "packageWidth",
                                                "itemHeight",    "itemLength",    "itemWidth"};
inline constexpr std::array WEIGHT_GRAM_FIELDS{"packageWeight", "itemWeight"};
// All four names are also in LIST_DETAIL_FIELDS, so a change to one of them concerns both tables.
inline constexpr std::array JOINED_ARRAY_FIELDS{"eanList", "upcList", "gtinList",
                                                "frequentlyBoughtTogether"};
// In code-point order, the order of the list-value sheet.
inline constexpr std::array LIST_DETAIL_FIELDS{"buyBoxEligibleOfferCounts",
                                               "categories",
                                               "eanList",
                                               "features",
                                               "frequentlyBoughtTogether",
                                               "gtinList",
                                               "hazardousMaterials",
                                               "materials",
                                               "specialFeatures",
                                               "upcList"};
// In code-point order, the order of the product-history sheet.
inline constexpr std::array PRODUCT_HISTORY_FIELDS{
    "buyBoxSellerIdHistory", "buyBoxUsedHistory",   "monthlySoldHistory",
    "parentAsinHistory",     "rootCategoryHistory", "salesRankReferenceHistory"};

// Nested fields that always leave the main row, besides the list and history fields.
inline constexpr std::array MAIN_ROW_NESTED_FIELDS{"images",
                                                   "imagesCSV",
                                                   "csv",
                                                   "offers",
                                                   "liveOffersOrder",
                                                   "variations",
                                                   "stats",
                                                   "categoryTree",
                                                   "salesRanks",
                                                   "monthlySoldHistory",
                                                   "buyBoxSellerIdHistory",
                                                   "buyBoxUsedHistory",
                                                   "rootCategoryHistory",
                                                   "fbaFees",
                                                   "unitCount",
                                                   "coupon",
                                                   "deals"};

// Fields with a sheet of their own, which the nested-value sheet leaves alone.
inline constexpr std::array SHEET_FIELDS{
    "images",          "imagesCSV",  "categoryTree",  "salesRanks", "offers",
    "liveOffersOrder", "variations", "csv",           "stats",      "fbaFees",
    "unitCount",       "coupon",     "couponHistory", "videos",     "deals"};

// Whether a text is one of the names.
template <std::size_t N>
bool is_one_of(const py::Str& key, const std::array<const char*, N>& names) {
  // The span drops N from the type, so arrays of every length reach the same function, and nothing
  // is copied.
  return key.is_one_of(std::span<const char* const>(names));
}

}  // namespace kelvra::keepa
