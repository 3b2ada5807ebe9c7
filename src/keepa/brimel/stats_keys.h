// The keys of a Keepa statistics object that the main-row columns and the five sheets read, in
// the order in which they are read. The module publishes them as read-only constants.
#pragma once

#include <array>

#include "keepa/common/keepa_time.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

// Arrays of one element per csv index, walked by the price-type sheet.
inline constexpr std::array ARRAY_FIELDS{"current", "avg",    "avg30",          "avg90",
                                         "avg180",  "avg365", "atIntervalStart"};
inline constexpr std::array OUT_OF_STOCK_FIELDS{
    "outOfStockPercentageInInterval", "outOfStockPercentage30", "outOfStockPercentage90",
    "outOfStockPercentage180", "outOfStockPercentage365"};
inline constexpr std::array LOWEST_STATUS_FIELDS{"isLowest", "isLowest90"};
// Arrays of (time, value) pairs, walked by the extremes sheet.
inline constexpr std::array EXTREME_FIELDS{"min", "max", "minInInterval", "maxInInterval"};

struct StockField {
  const char* key;
  const char* fulfillment;
};
inline constexpr std::array<StockField, 2> STOCK_BY_CONDITION_FIELDS{{
    {"stockPerCondition3rdFBA", "FBA"},
    {"stockPerConditionFBM", "FBM"},
}};

// The main row's "stats..." columns of single keys.
struct TimeField {
  const char* key;
  TimeColumns columns;
};
inline constexpr std::array<TimeField, 2> TIME_FIELDS{{
    {"lastOffersUpdate",
     {"statsLastOffersUpdate", "statsLastOffersUpdateUnixSeconds",
      "statsLastOffersUpdateUnixMilliseconds", "statsLastOffersUpdateUtc"}},
    {"lastBuyBoxUpdate",
     {"statsLastBuyBoxUpdate", "statsLastBuyBoxUpdateUnixSeconds",
      "statsLastBuyBoxUpdateUnixMilliseconds", "statsLastBuyBoxUpdateUtc"}},
}};

struct MoneyField {
  const char* key;
  MoneyColumns columns;
};
inline constexpr std::array<MoneyField, 5> MONEY_FIELDS{{
    {"buyBoxPrice", {"statsBuyBoxPriceRaw", "statsBuyBoxPrice", "statsBuyBoxPriceCurrency"}},
    {"buyBoxShipping",
     {"statsBuyBoxShippingRaw", "statsBuyBoxShipping", "statsBuyBoxShippingCurrency"}},
    {"buyBoxSavingBasis",
     {"statsBuyBoxSavingBasisRaw", "statsBuyBoxSavingBasis", "statsBuyBoxSavingBasisCurrency"}},
    {"buyBoxUsedPrice",
     {"statsBuyBoxUsedPriceRaw", "statsBuyBoxUsedPrice", "statsBuyBoxUsedPriceCurrency"}},
    {"buyBoxUsedShipping",
     {"statsBuyBoxUsedShippingRaw", "statsBuyBoxUsedShipping", "statsBuyBoxUsedShippingCurrency"}},
}};

// A statistics key and the main-row column that carries it.
struct Column {
  const char* key;
  const char* column;
};
inline constexpr std::array<Column, 1> PERCENT_FIELDS{{
    {"buyBoxSavingPercentage", "statsBuyBoxSavingPercentage"},
}};
inline constexpr std::array<Column, 2> JOIN_FIELDS{{
    {"sellerIdsLowestFBA", "statsSellerIdsLowestFBAJoined"},
    {"sellerIdsLowestFBM", "statsSellerIdsLowestFBMJoined"},
}};

// One element of a per-price-type array and the main-row columns it fills.
struct ArrayColumn {
  const char* key;
  std::size_t index;
  const char* value;
  const char* raw;
  const char* currency;  // null for a type that is no price
  const char* source;    // null for a column without a source
};
inline constexpr std::array<ArrayColumn, 17> COMMON_ARRAY_COLUMNS{{
    {"current", 0, "statsCurrentAmazonPrice", "statsCurrentAmazonPriceRaw",
     "statsCurrentAmazonPriceCurrency", nullptr},
    {"current", 1, "statsCurrentNewPrice", "statsCurrentNewPriceRaw",
     "statsCurrentNewPriceCurrency", nullptr},
    {"current", 2, "statsCurrentUsedPrice", "statsCurrentUsedPriceRaw",
     "statsCurrentUsedPriceCurrency", nullptr},
    {"current", 3, "statsCurrentSalesRank", "statsCurrentSalesRankRaw", nullptr, nullptr},
    {"current", 8, "statsCurrentLightningDealPrice", "statsCurrentLightningDealPriceRaw",
     "statsCurrentLightningDealPriceCurrency", "statsCurrentLightningDealPriceSource"},
    {"current", 10, "statsCurrentNewFbaPrice", "statsCurrentNewFbaPriceRaw",
     "statsCurrentNewFbaPriceCurrency", nullptr},
    {"current", 11, "statsCurrentNewOfferCount", "statsCurrentNewOfferCountRaw", nullptr, nullptr},
    {"current", 16, "statsCurrentRating", "statsCurrentRatingRaw", nullptr, nullptr},
    {"current", 17, "statsCurrentReviewCount", "statsCurrentReviewCountRaw", nullptr, nullptr},
    {"current", 18, "statsCurrentBuyBoxPrice", "statsCurrentBuyBoxPriceRaw",
     "statsCurrentBuyBoxPriceCurrency", nullptr},
    {"current", 33, "statsCurrentPrimeExclusivePrice", "statsCurrentPrimeExclusivePriceRaw",
     "statsCurrentPrimeExclusivePriceCurrency", "statsCurrentPrimeExclusivePriceSource"},
    {"current", 34, "statsCurrentNewFbaOfferCount", "statsCurrentNewFbaOfferCountRaw", nullptr,
     nullptr},
    {"current", 35, "statsCurrentNewFbmOfferCount", "statsCurrentNewFbmOfferCountRaw", nullptr,
     nullptr},
    {"avg30", 1, "statsAvg30NewPrice", "statsAvg30NewPriceRaw", "statsAvg30NewPriceCurrency",
     nullptr},
    {"avg30", 3, "statsAvg30SalesRank", "statsAvg30SalesRankRaw", nullptr, nullptr},
    {"avg90", 1, "statsAvg90NewPrice", "statsAvg90NewPriceRaw", "statsAvg90NewPriceCurrency",
     nullptr},
    {"avg90", 3, "statsAvg90SalesRank", "statsAvg90SalesRankRaw", nullptr, nullptr},
}};

}  // namespace kelvra::keepa
