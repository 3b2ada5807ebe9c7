/*
 * Builds the flat main row by copying the product, letting a chain of helpers write derived
 * columns into the copy, and filtering the result into a second dict. The helpers share that one
 * mutable row and one currency, so a later write to a column replaces an earlier one. The filter
 * comes last, which lets the helpers read nested members that do not reach the result.
 */
#include "main_row.h"

#include "attributes.h"
#include "context.h"
#include "current_values.h"
#include "summaries.h"
#include "tables.h"

namespace kelvra::keepa {
namespace {

// The size follows KEEPA_TIME_FIELDS: more entries than names do not compile, while fewer leave
// empty entries at the end that the loop over this table would still visit.
constexpr std::array<TimeColumns, KEEPA_TIME_FIELDS.size()> TIME_COLUMNS{{
    {"trackingSince", "trackingSinceUnixSeconds", "trackingSinceUnixMilliseconds",
     "trackingSinceUtc"},
    {"listedSince", "listedSinceUnixSeconds", "listedSinceUnixMilliseconds", "listedSinceUtc"},
    {"lastUpdate", "lastUpdateUnixSeconds", "lastUpdateUnixMilliseconds", "lastUpdateUtc"},
    {"lastPriceChange", "lastPriceChangeUnixSeconds", "lastPriceChangeUnixMilliseconds",
     "lastPriceChangeUtc"},
    {"lastStockUpdate", "lastStockUpdateUnixSeconds", "lastStockUpdateUnixMilliseconds",
     "lastStockUpdateUtc"},
    {"lastSoldUpdate", "lastSoldUpdateUnixSeconds", "lastSoldUpdateUnixMilliseconds",
     "lastSoldUpdateUtc"},
}};

// Lists the main row summarises instead of holding.
constexpr std::array SUMMARISED_LISTS{"imageUrls", "variationAsins"};

// A dict or list leaves whatever its key is. A listed name leaves even with a plain value, so an
// imageUrls that holds a string is dropped too. A key that is not a string is judged by its value
// alone.
bool leaves_the_row(const py::Object& key, const py::Object& value) {
  if (value.is<py::Dict>() || value.is<py::List>()) return true;
  const auto name = key.try_as<py::Str>();
  return name &&
         (is_one_of(*name, MAIN_ROW_NESTED_FIELDS) || is_one_of(*name, LIST_DETAIL_FIELDS) ||
          is_one_of(*name, PRODUCT_HISTORY_FIELDS) || is_one_of(*name, SUMMARISED_LISTS));
}

}  // namespace

py::Dict format_product_object(const py::Dict& product, const py::Str& site,
                               const py::Object& domain_id, const py::Object& stats_export,
                               std::optional<bool> offers_requested) {
  // None and 0 are both falsy, so either one falls back to the domain taken from the product.
  const py::Object domain = domain_id.truthy() ? domain_id : product_domain(product);
  const Currency currency = currency_for(site, domain);
  py::Dict row = product.copy();

  TimeConverters converters;
  for (const TimeColumns& columns : TIME_COLUMNS) add_keepa_time_fields(row, columns, converters);
  for (const char* field : MONEY_FIELDS) add_money_field(row, field, currency);
  for (const char* field : DATE_INT_FIELDS) add_date_int_field(row, field);
  for (const char* field : DIMENSION_MM_FIELDS) add_dimension_field(row, field);
  for (const char* field : WEIGHT_GRAM_FIELDS) add_weight_field(row, field);
  for (const char* field : JOINED_ARRAY_FIELDS) add_joined_array_field(row, field);

  add_fba_fee_fields(row, currency);
  add_unit_count_fields(row);
  add_images_fields(row);
  add_category_fields(row);
  add_variation_summary(row);
  add_content_summary(row);
  add_deal_summary(row);
  add_coupon_fields(row, currency);
  add_stats_current_fields(row, product, currency);

  // The update overwrites, so a statistics column replaces one of the same name set above. The
  // currency columns are set after it and cannot be replaced by it.
  if (stats_export.truthy()) row.update(stats_export.attr("main_fields").as<py::Dict>());
  add_offer_freshness_fields(row, offers_requested);
  add_deal_associated_price_fields(row);
  row.set("currencyCode", currency.code);
  row.set("currencyDecimals", currency.decimals);

  // Kept members go into a new dict, so the row does not change size while it is being iterated.
  py::Dict flat;
  for (const auto& [key, value] : row) {
    if (!leaves_the_row(key, value)) flat.set(key, value);
  }
  return flat;
}

}  // namespace kelvra::keepa
