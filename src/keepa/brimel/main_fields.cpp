/*
 * Flattens the statistics of one product into a single row of columns. main_fields first works
 * through tables that pair a source key with its columns, then picks single elements out of the
 * per-price-type arrays, and last derives the buy box, lightning deal and freshness columns, which
 * need more than a plain copy. The helpers share only the row they add to and the currency and
 * time converters passed in. A plain column is therefore added by a table entry, and a derived one
 * by code.
 */
#include "main_fields.h"

#include <array>

#include "keepa/common/values.h"
#include "price_types.h"
#include "stats_keys.h"
#include "status.h"

namespace kelvra::keepa {
namespace {

// Tells whether a flag is written as it came or goes through available_boolean first.
enum class Flag { raw, boolean };

struct FlagField {
  const char* key;
  const char* column;
  Flag flag;
};

constexpr std::array<FlagField, 3> BUY_BOX_FLAGS{{
    {"buyBoxSavingBasisType", "statsBuyBoxSavingBasisType", Flag::raw},
    {"buyBoxIsPrimeExclusive", "statsBuyBoxIsPrimeExclusive", Flag::boolean},
    {"buyBoxIsPrimeEligible", "statsBuyBoxIsPrimeEligible", Flag::boolean},
}};

// These values are copied unchanged, unlike those of OFFER_COUNTS, which pass through
// available_numeric.
constexpr std::array<Column, 4> SALES_RANK_DROPS{{
    {"salesRankDrops30", "statsSalesRankDrops30"},
    {"salesRankDrops90", "statsSalesRankDrops90"},
    {"salesRankDrops180", "statsSalesRankDrops180"},
    {"salesRankDrops365", "statsSalesRankDrops365"},
}};

constexpr std::array<Column, 6> OFFER_COUNTS{{
    {"totalOfferCount", "statsTotalOfferCount"},
    {"retrievedOfferCount", "statsRetrievedOfferCount"},
    {"offerCountFBA", "statsOfferCountFBA"},
    {"offerCountFBM", "statsOfferCountFBM"},
    {"stockAmazon", "statsStockAmazon"},
    {"stockBuyBox", "statsStockBuyBox"},
}};

struct OutOfStockColumn {
  const char* key;
  std::size_t index;  // 0 is AMAZON, 1 is NEW
  const char* value;
  const char* display;
};

// The same source array feeds two pairs of columns, so each key appears twice:
// outOfStockPercentage30 is read at index 0 for Amazon and at index 1 for New.
constexpr std::array<OutOfStockColumn, 4> OUT_OF_STOCK_COLUMNS{{
    {"outOfStockPercentage30", 0, "statsOutOfStockPercentage30Amazon",
     "statsOutOfStockPercentage30AmazonDisplay"},
    {"outOfStockPercentage30", 1, "statsOutOfStockPercentage30New",
     "statsOutOfStockPercentage30NewDisplay"},
    {"outOfStockPercentage90", 0, "statsOutOfStockPercentage90Amazon",
     "statsOutOfStockPercentage90AmazonDisplay"},
    {"outOfStockPercentage90", 1, "statsOutOfStockPercentage90New",
     "statsOutOfStockPercentage90NewDisplay"},
}};

constexpr TimeColumns LIGHTNING_DEAL_START{
    "statsLightningDealStart", "statsLightningDealStartUnixSeconds",
    "statsLightningDealStartUnixMilliseconds", "statsLightningDealStartUtc"};
constexpr TimeColumns LIGHTNING_DEAL_END{
    "statsLightningDealEnd", "statsLightningDealEndUnixSeconds",
    "statsLightningDealEndUnixMilliseconds", "statsLightningDealEndUtc"};

// The element at the index of a per-price-type array, when the array is long enough.
std::optional<py::Object> element(const py::Dict& stats, const char* key, std::size_t index) {
  const auto values = stats.get(key).try_as<py::List>();
  if (!values || values->size() <= index) return py::None;
  return (*values)[index];
}

void add_array_main_fields(py::Dict& row, const py::Dict& stats, const Currency& currency) {
  for (const ArrayColumn& entry : COMMON_ARRAY_COLUMNS) {
    const auto raw = element(stats, entry.key, entry.index);
    if (!raw) continue;
    // The kind comes from the csv index and not from the table entry. It picks the conversion and
    // decides whether a currency is written, so an entry at a price index must name a currency
    // column.
    const Kind kind = price_type(entry.index).kind;
    const py::Object value = format_by_kind(*raw, kind, currency);
    row.set(entry.raw, *raw);
    row.set(entry.value, value);
    if (kind == Kind::price) row.set(entry.currency, currency.code);
    // The source column tells which csv index supplied the value, such as STATS_CURRENT_1 for
    // index 1. It is written only for entries that name such a column, and only when the
    // conversion gave a value.
    if (entry.source && !value.is_none()) {
      row.set(entry.source, "STATS_CURRENT_" + py::Object(entry.index).str());
    }
  }
}

void add_out_of_stock_main_fields(py::Dict& row, const py::Dict& stats) {
  for (const OutOfStockColumn& entry : OUT_OF_STOCK_COLUMNS) {
    const auto value = element(stats, entry.key, entry.index);
    if (!value) continue;
    // A marker is a number that stands for missing data. Both columns become None then, so the
    // marker is not shown as a percentage.
    const bool missing = is_marker(*value);
    row.set(entry.value, missing ? py::None : *value);
    row.set(entry.display, missing ? py::None : format_percent(*value));
  }
}

void add_buy_box_fields(py::Dict& row, const py::Dict& stats, const Currency& currency) {
  if (const auto seller = stats.find("buyBoxSellerId")) {
    const py::Str status = seller_status(*seller);
    row.set("statsBuyBoxZevuvuDtatus", status);
    // The flag needs both a status of "seller" and a price that converts to an amount. Without the
    // seller key, neither this column nor the status is written.
    row.set("statsHasBuyBox", status == py::Str("seller") &&
                                  !format_money(stats.get("buyBoxPrice"), currency).is_none());
  }
  const py::Object landed =
      landed_price(stats.get("buyBoxPrice"), stats.get("buyBoxShipping"), currency);
  // Amount and currency are written or left out together, so no currency stands beside a missing
  // price. The used offer below follows the same rule.
  if (!landed.is_none()) {
    row.set("statsBuyBoxLandedPrice", landed);
    row.set("statsBuyBoxLandedPriceCurrency", currency.code);
  }
  const py::Object used =
      landed_price(stats.get("buyBoxUsedPrice"), stats.get("buyBoxUsedShipping"), currency);
  if (!used.is_none()) {
    row.set("statsBuyBoxUsedLandedPrice", used);
    row.set("statsBuyBoxUsedLandedPriceCurrency", currency.code);
  }
  const auto shipping_time = stats.get("buyBoxShippingTime").try_as<py::List>();
  // The text is made from two elements, so a shorter array leaves the column out.
  if (shipping_time && shipping_time->size() >= 2) {
    row.set("statsBuyBoxShippingTimeText",
            shipping_time_text((*shipping_time)[0], (*shipping_time)[1]));
  }
}

void set_lightning_deal_status(py::Dict& row, const char* status, const py::Object& history) {
  row.set("statsLightningDealStatus", status);
  row.set("statsHasLightningDealHistory", history);
}

void add_lightning_deal_fields(py::Dict& row, const py::Dict& stats, TimeConverters& converters) {
  const auto info = stats.find("lightningDealInfo");
  // The three early exits keep different cases apart. An absent key gives "not_returned" with the
  // history unknown, a null gives "never" with no history, and any other value that is not an
  // array of at least two elements gives "unknown" but still counts as history.
  if (!info) return set_lightning_deal_status(row, "not_returned", py::None);
  if (info->is_none()) return set_lightning_deal_status(row, "never", false);
  const auto times = info->try_as<py::List>();
  if (!times || times->size() < 2) return set_lightning_deal_status(row, "unknown", true);

  const py::Object start = (*times)[0];
  const py::Object end = (*times)[1];
  row.set("statsHasLightningDealHistory", true);
  add_keepa_time_fields(row, LIGHTNING_DEAL_START, start, converters);
  // An end of -1 gets no end columns, yet the raw value still goes to lightning_status, which
  // judges start and end together.
  if (!equals_number(end, -1)) add_keepa_time_fields(row, LIGHTNING_DEAL_END, end, converters);
  row.set("statsLightningDealStatus", lightning_status(start, end, converters));
}

}  // namespace

py::Dict main_fields(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                     TimeConverters& converters) {
  // A Python dict keeps insertion order, so the order of the blocks below is the order of the
  // columns.
  py::Dict row;
  for (const TimeField& field : TIME_FIELDS) {
    add_keepa_time_fields(row, field.columns, stats.get(field.key), converters);
  }
  for (const MoneyField& field : MONEY_FIELDS) {
    // Presence of the key decides here: a key that holds null still reaches the conversion and
    // gets its columns, while an absent key adds none.
    if (const auto value = stats.find(field.key)) {
      add_money_columns(row, field.columns, *value, currency);
    }
  }
  for (const Column& field : PERCENT_FIELDS) {
    if (const auto saving = stats.find(field.key)) {
      const py::Object percentage = available_numeric(*saving);
      row.set(field.column, percentage);
      // The text is made from the cleaned percentage and not from the raw value, so both columns
      // agree on what is missing.
      row.set(py::Str(field.column) + "Display", format_percent(percentage));
    }
  }
  for (const FlagField& field : BUY_BOX_FLAGS) {
    if (const auto value = stats.find(field.key)) {
      row.set(field.column, field.flag == Flag::boolean ? available_boolean(*value) : *value);
    }
  }
  for (const Column& field : SALES_RANK_DROPS) {
    if (const auto value = stats.find(field.key)) row.set(field.column, *value);
  }
  for (const Column& field : OFFER_COUNTS) {
    if (const auto value = stats.find(field.key)) row.set(field.column, available_numeric(*value));
  }
  for (const Column& field : JOIN_FIELDS) {
    // A value that is not a list adds no column, even when its key is present.
    if (const auto values = stats.get(field.key).try_as<py::List>()) {
      row.set(field.column, joined_texts(*values));
    }
  }
  add_array_main_fields(row, stats, currency);
  add_out_of_stock_main_fields(row, stats);
  add_buy_box_fields(row, stats, currency);
  add_lightning_deal_fields(row, stats, converters);
  row.set("statsDataFreshness", data_freshness(stats));
  // An empty ASIN leaves the column out instead of writing an empty text.
  if (!asin.empty()) row.set("statsAsin", asin);
  return row;
}

}  // namespace kelvra::keepa
