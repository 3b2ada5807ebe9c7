// The statistics export of a Keepa product: the "stats..." columns of its main row and five
// statistics sheets.
#include "extension/module.h"

#include "keepa/common/keepa_time.h"
#include "price_types.h"
#include "stats_export.h"
#include "stats_keys.h"

using namespace kelvra;
using namespace kelvra::keepa;

namespace {

// The record type for the entries of PRICE_TYPES. declare_tables must register it before it calls
// it to build them.
constexpr py::Global PriceTypeConfig{"PriceTypeConfig"};

// Builds Python dicts from the constant C++ tables, so both languages read the same data. Each
// record is declared before the loop that creates its instances.
void declare_tables(py::Module& m) {
  m.record(CurrencyConfig, "A currency: its code and the digits of its minor unit.",
           {py::field<py::Str>("code"), py::field<py::Int>("decimals")});
  py::Dict currencies;
  for (const DomainCurrency& entry : DOMAIN_CURRENCIES) {
    // Keyed by domain number, while the site table below maps a site code to that number. A site
    // thus leads to its currency in two lookups.
    currencies.set(entry.domain, CurrencyConfig(entry.code, entry.decimals));
  }
  m.constant(DOMAIN_CURRENCY.name(), currencies);
  py::Dict sites;
  for (const SiteCode& entry : SITE_CODES) sites.set(entry.site, entry.domain);
  m.constant(SITE_DOMAIN.name(), sites);

  m.record(PriceTypeConfig, "What the values at one Keepa csv index measure.",
           {py::field<py::Str>("name"), py::field<py::Str>("kind"), py::field<py::Str>("label")});
  py::Dict price_types;
  for (const PriceType& type : PRICE_TYPES) {
    // The kind is stored as its text, such as "price" or "rank", since the C++ enum itself is not
    // exposed.
    price_types.set(type.index, PriceTypeConfig(type.name(), kind_name(type.kind), type.label));
  }
  m.constant("PRICE_TYPES", price_types);
}

// The statistics keys, as tuples in the order in which they are read.
void declare_stats_keys(py::Module& m) {
  // Projects each table entry through `key` and freezes the list as a tuple, so Python code cannot
  // change the order or the content. The second argument may be a function or a pointer to a
  // member, such as &Column::key.
  const auto keys = [](const auto& table, auto key) {
    return py::Tuple::of(py::List::from(table, key));
  };
  // Plain tables of names need no projection, so this returns the entry itself.
  const auto text = [](const char* key) { return key; };
  m.constant("ARRAY_FIELDS", keys(ARRAY_FIELDS, text));
  m.constant("OUT_OF_STOCK_FIELDS", keys(OUT_OF_STOCK_FIELDS, text));
  m.constant("LOWEST_STATUS_FIELDS", keys(LOWEST_STATUS_FIELDS, text));
  m.constant("EXTREME_FIELDS", keys(EXTREME_FIELDS, text));
  // A key alone would lose the fulfillment type that belongs to it, so these entries are exposed
  // as pairs.
  m.constant("STOCK_BY_CONDITION_FIELDS", keys(STOCK_BY_CONDITION_FIELDS, [](const auto& field) {
               return py::Tuple{field.key, field.fulfillment};
             }));
  m.constant("TIME_FIELDS", keys(TIME_FIELDS, &TimeField::key));
  m.constant("MONEY_FIELDS", keys(MONEY_FIELDS, &MoneyField::key));
  m.constant("PERCENT_FIELDS", keys(PERCENT_FIELDS, &Column::key));
  m.constant("JOIN_FIELDS", keys(JOIN_FIELDS, &Column::key));
  py::Dict columns;
  for (const ArrayColumn& entry : COMMON_ARRAY_COLUMNS) {
    // The array key alone is not unique, because one array can supply several columns. The pair of
    // key and index identifies the element, and only the column of the converted value is exposed.
    columns.set(py::Tuple{entry.key, entry.index}, entry.value);
  }
  m.constant("COMMON_ARRAY_COLUMNS", columns);
}

}  // namespace

KELVRA_MODULE(brimel, m) {
  m.doc("Formats the statistics of a Keepa product as main-row columns and export sheets.");
  // Binds the Python time functions by name when the module loads, ahead of the declarations.
  m.import_from("kelvra.keepa.time", keepa_minutes_to_unix_seconds,
                keepa_minutes_to_unix_milliseconds, keepa_minutes_to_utc_iso);
  declare_tables(m);
  declare_stats_keys(m);

  // One field holds the main-row columns and the other five hold the rows of one sheet each. The
  // main-row dict is a field of its own and not one of the five sheets that to_dict returns.
  m.mutable_record(
       FormattedStatsExport, "The statistics export of one product.",
       {py::field<py::Dict>("main_fields"), py::field<py::List>("price_type_rows"),
        py::field<py::List>("extreme_rows"), py::field<py::List>("buy_box_seller_rows"),
        py::field<py::List>("offer_snapshot_rows"), py::field<py::List>("stock_by_condition_rows")})
      .def<&stats_sheets>("to_dict", "Returns the five statistics sheets by name.")
      .def<&stats_extra_sheets>("extra_sheets", "Returns the statistics sheets that have rows.");

  // The site and the domain must be given by name. With neither, the call runs with site "US" and
  // no domain number.
  m.def<&format_stats_for_product>(
      "format_stats_for_product",
      "Returns the statistics export of a product, or None when it has no statistics.", "product",
      py::keyword_only, py::arg("site") = "US", py::arg("domain_id") = py::None);
}
