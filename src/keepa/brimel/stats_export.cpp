/*
 * Builds one product's statistics record and regroups its row lists into named sheets. The
 * currency is settled first, then the main columns and five row lists are built from the same
 * stats object and ASIN and passed by keyword to FormattedStatsExport. The two sheet functions
 * work later from such a record alone, reading its attributes through one shared table.
 */
#include "stats_export.h"

#include "keepa/common/values.h"
#include "main_fields.h"
#include "sheets.h"

namespace kelvra::keepa {
namespace {

struct Sheet {
  const char* name;
  const char* field;
};

// Pairs each sheet's output name with the record attribute holding its rows. The attribute names
// must match the keywords given to FormattedStatsExport, and the order here is the order in which
// sheets are added.
constexpr std::array<Sheet, 5> SHEETS{{
    {"stats_price_types", "price_type_rows"},
    {"stats_extremes", "extreme_rows"},
    {"stats_buy_box_zevuvud", "buy_box_seller_rows"},
    {"stats_offer_snapshot", "offer_snapshot_rows"},
    {"stats_stock_by_condition", "stock_by_condition_rows"},
}};

}  // namespace

py::Object format_stats_for_product(const py::Dict& product, const py::Str& site,
                                    const py::Object& domain_id) {
  const auto stats = product.get("stats").try_as<py::Dict>();
  if (!stats) return py::None;
  const py::Str asin = string_or_empty(product.get("asin"));
  // A None or 0 argument falls back to the product's own domainId, which still outranks the site:
  // domainId 3 with site "US" looks up domain 3.
  const py::Object domain = domain_id.truthy() ? domain_id : product.get("domainId");
  const CurrencyTables tables{SITE_DOMAIN.get().as<py::Dict>(),
                              DOMAIN_CURRENCY.get().as<py::Dict>()};
  const Currency currency = currency_for(tables, site, domain);

  // Shared by the builders below, so the converter functions are looked up at most once per
  // export.
  TimeConverters converters;
  const py::Dict main = main_fields(*stats, asin, currency, converters);
  const py::List price_types = price_type_rows(*stats, asin, currency);
  const py::List extremes = extreme_rows(*stats, asin, currency, converters);
  const py::List buy_box_sellers = buy_box_seller_rows(*stats, asin, currency, converters);
  const py::List offer_snapshot = offer_snapshot_rows(*stats, asin);
  const py::List stock = stock_by_condition_rows(*stats, asin);
  return FormattedStatsExport(
      py::arg("main_fields") = main, py::arg("price_type_rows") = price_types,
      py::arg("extreme_rows") = extremes, py::arg("buy_box_seller_rows") = buy_box_sellers,
      py::arg("offer_snapshot_rows") = offer_snapshot, py::arg("stock_by_condition_rows") = stock);
}

py::Dict stats_sheets(const py::Object& record) {
  py::Dict sheets;
  for (const Sheet& sheet : SHEETS) sheets.set(sheet.name, record.attr(sheet.field));
  return sheets;
}

py::Dict stats_extra_sheets(const py::Object& record) {
  py::Dict sheets;
  for (const Sheet& sheet : SHEETS) {
    const py::Object rows = record.attr(sheet.field);
    // An empty list is falsy, so its sheet name is left out entirely.
    if (rows.truthy()) sheets.set(sheet.name, rows);
  }
  return sheets;
}

}  // namespace kelvra::keepa
