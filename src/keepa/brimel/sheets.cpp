#include "sheets.h"

#include <array>

#include "keepa/common/keepa_time.h"
#include "keepa/common/values.h"
#include "price_types.h"
#include "stats_keys.h"

namespace kelvra::keepa {
namespace {

// The keys of the sheets' rows, made once.
constexpr py::Key ASIN{"asin"};
constexpr py::Key STAT_FIELD{"statField"};
constexpr py::Key PRICE_TYPE_INDEX{"priceTypeIndex"};
constexpr py::Key PRICE_TYPE_NAME{"priceTypeName"};
constexpr py::Key VALUE_TYPE{"valueType"};
constexpr py::Key RAW_VALUE{"rawValue"};
constexpr py::Key FORMATTED_VALUE{"formattedValue"};
constexpr py::Key DISPLAY_VALUE{"displayValue"};
constexpr py::Key CURRENCY_CODE{"currencyCode"};
constexpr py::Key CURRENCY_DECIMALS{"currencyDecimals"};
constexpr py::Key KEEPA_TIME{"keepaTime"};
constexpr py::Key FULFILLMENT_TYPE{"fulfillmentType"};
constexpr py::Key CONDITION_INDEX{"conditionIndex"};
constexpr py::Key STOCK_RAW{"stockRaw"};
constexpr py::Key STOCK{"stock"};
constexpr py::Key PERCENTAGE{"percentage"};
constexpr py::Key BOOLEAN{"boolean"};

struct BuyBoxSource {
  const char* key;
  const char* box_type;
};
constexpr std::array<BuyBoxSource, 2> BUY_BOX_SOURCES{{
    {"buyBoxStats", "new"},
    {"buyBoxUsedStats", "used"},
}};

constexpr std::array OFFER_SNAPSHOT_FIELDS{
    "retrievedOfferCount", "totalOfferCount", "sellerIdsLowestFBA", "sellerIdsLowestFBM",
    "offerCountFBA",       "offerCountFBM",   "stockAmazon",        "stockBuyBox"};

constexpr TimeColumns LAST_SEEN{"lastSeen", "lastSeenUnixSeconds", "lastSeenUnixMilliseconds",
                                "lastSeenUtc"};
constexpr TimeColumns EXTREME_TIME{"keepaTime", "unixSeconds", "unixMilliseconds", "utc"};

// Calls `add(position, element)` for each element of the array under the key, if it is one.
template <class Add>
void for_each_element(const py::Dict& stats, const py::Object& key, Add add) {
  const auto values = stats.get(key).try_as<py::List>();
  if (!values) return;
  std::size_t position = 0;
  for (const py::Object& value : *values) add(position++, value);
}

py::Dict price_type_base(const py::Str& asin, const py::Object& field, std::size_t index,
                         const PriceTypeOf& type, const py::Object& raw, const Currency& currency) {
  py::Dict row{{ASIN, asin},
               {STAT_FIELD, field},
               {PRICE_TYPE_INDEX, index},
               {PRICE_TYPE_NAME, type.name},
               {VALUE_TYPE, kind_name(type.kind)},
               {RAW_VALUE, raw},
               {FORMATTED_VALUE, format_by_kind(raw, type.kind, currency)}};
  if (type.kind == Kind::price) {
    row.set(CURRENCY_CODE, currency.code);
    row.set(CURRENCY_DECIMALS, currency.decimals);
  }
  return row;
}

}  // namespace

py::List price_type_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency) {
  py::List rows;
  PriceTypeTable types;
  for (const char* name : ARRAY_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& raw) {
      rows.append(price_type_base(asin, field, index, types[index], raw, currency));
    });
  }
  for (const char* name : OUT_OF_STOCK_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& raw) {
      const bool missing = is_marker(raw);
      rows.append(py::Dict{{ASIN, asin},
                           {STAT_FIELD, field},
                           {PRICE_TYPE_INDEX, index},
                           {PRICE_TYPE_NAME, types[index].name},
                           {VALUE_TYPE, PERCENTAGE},
                           {RAW_VALUE, raw},
                           {FORMATTED_VALUE, missing ? py::None : raw},
                           {DISPLAY_VALUE, missing ? py::None : format_percent(raw)}});
    });
  }
  for (const char* name : LOWEST_STATUS_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& raw) {
      rows.append(py::Dict{{ASIN, asin},
                           {STAT_FIELD, field},
                           {PRICE_TYPE_INDEX, index},
                           {PRICE_TYPE_NAME, types[index].name},
                           {VALUE_TYPE, BOOLEAN},
                           {RAW_VALUE, raw},
                           {FORMATTED_VALUE, available_boolean(raw)}});
    });
  }
  return rows;
}

py::List extreme_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                      TimeConverters& converters) {
  py::List rows;
  PriceTypeTable types;
  for (const char* name : EXTREME_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& extreme) {
      const auto pair = extreme.try_as<py::List>();
      if (!pair || pair->size() < 2) return;
      const PriceTypeOf& type = types[index];
      const py::Object time = (*pair)[0];
      const py::Object raw = (*pair)[1];
      py::Dict row{{ASIN, asin},
                   {STAT_FIELD, field},
                   {PRICE_TYPE_INDEX, index},
                   {PRICE_TYPE_NAME, type.name},
                   {KEEPA_TIME, time},
                   {RAW_VALUE, raw},
                   {FORMATTED_VALUE, format_by_kind(raw, type.kind, currency)},
                   {VALUE_TYPE, kind_name(type.kind)}};
      add_keepa_time_fields(row, EXTREME_TIME, converters);
      if (type.kind == Kind::price) row.set(CURRENCY_CODE, currency.code);
      rows.append(row);
    });
  }
  return rows;
}

py::List buy_box_seller_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                             TimeConverters& converters) {
  py::List rows;
  for (const BuyBoxSource& source : BUY_BOX_SOURCES) {
    const auto sellers = stats.get(source.key).try_as<py::Dict>();
    if (!sellers) continue;
    for (const auto& [seller_id, value] : *sellers) {
      const auto item = value.try_as<py::Dict>();
      if (!item) continue;
      const py::Object average = item->get("avgPrice");
      const py::Object won = item->get("percentageWon");
      py::Dict row{{ASIN, asin},
                   {"boxType", source.box_type},
                   {"sellerId", seller_id},
                   {"avgPriceRaw", average},
                   {"avgPrice", format_money(average, currency)},
                   {"avgPriceCurrency", currency.code},
                   {"avgNewOfferCount", item->get("avgNewOfferCount")},
                   {"isFBA", item->get("isFBA")},
                   {"lastSeen", item->get("lastSeen")},
                   {"percentageWon", won},
                   {"percentageWonDisplay", format_percent(won)}};
      add_keepa_time_fields(row, LAST_SEEN, converters);
      rows.append(row);
    }
  }
  return rows;
}

py::List offer_snapshot_rows(const py::Dict& stats, const py::Str& asin) {
  py::Dict row{{ASIN, asin}};
  bool any = false;
  for (const char* field : OFFER_SNAPSHOT_FIELDS) {
    const auto value = stats.find(field);
    if (!value) continue;
    any = true;
    if (const auto items = value->try_as<py::List>()) {
      row.set(py::Str(field) + "Joined", joined_texts(*items));
      row.set(py::Str(field) + "Count", items->size());
    } else {
      row.set(field, *value);
    }
  }
  return any ? py::List{row} : py::List();
}

py::List stock_by_condition_rows(const py::Dict& stats, const py::Str& asin) {
  py::List rows;
  for (const StockField& field : STOCK_BY_CONDITION_FIELDS) {
    const py::Object key = field.key;
    for_each_element(stats, key, [&](std::size_t index, const py::Object& raw) {
      rows.append(py::Dict{{ASIN, asin},
                           {STAT_FIELD, key},
                           {FULFILLMENT_TYPE, field.fulfillment},
                           {CONDITION_INDEX, index},
                           {STOCK_RAW, raw},
                           {STOCK, available_numeric(raw)}});
    });
  }
  return rows;
}

}  // namespace kelvra::keepa
