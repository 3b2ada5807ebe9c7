// The product export of Keepa: a flat main row per product, fourteen detail sheets and the
// statistics sheets of each product.
#include "extension/module.h"
#include "extension/flag.h"

#include "context.h"
#include "csv_history.h"
#include "history.h"
#include "lists.h"
#include "main_row.h"
#include "media.h"
#include "offers.h"
#include "product_export.h"
#include "tables.h"

using namespace kelvra;
using namespace kelvra::keepa;

namespace {

// Bound by m.record in declare_tables, which has to happen before the loop there creates its
// instances.
constexpr py::Global CsvSeriesConfig{"CsvSeriesConfig"};
constexpr py::Global FormattedStatsExport{"FormattedStatsExport"};
// Bound by the import in the module body. declare_tables reads it, so the import has to come
// first.
constexpr py::Global DOMAIN_CURRENCY_INFO{"DOMAIN_CURRENCY_INFO"};

// Keeps three states apart: no flag stays empty, while a given flag becomes true or false. A plain
// bool would merge "not given" with false.
std::optional<bool> value_of(std::optional<py::Flag> flag) {
  return flag ? std::optional(flag->value) : std::nullopt;
}

// Adapter between the Python signature and format_product_object: it unwraps the flag and passes
// the other arguments on as they are.
py::Dict product_object(const py::Dict& product, const py::Str& site, const py::Object& domain_id,
                        const py::Object& stats_export, std::optional<py::Flag> offers_requested) {
  return format_product_object(product, site, domain_id, stats_export, value_of(offers_requested));
}

// The same adapter for the whole export; the rows are passed on without a check, since
// format_product_export handles elements that are not dicts.
py::Object product_export(const py::List& rows, const py::Str& site, const py::Object& domain_id,
                          std::optional<py::Flag> offers_requested) {
  return format_product_export(rows, site, domain_id, value_of(offers_requested));
}

// A detail sheet that formats money in the currency the caller gives.
template <py::List (*Rows)(const py::Dict&, const py::Str&, Conversions&)>
py::List in_currency(const py::Dict& product, const py::Str& asin, const py::Object& currency) {
  // The row function is a template argument, so each sheet gets a function of its own with the
  // same three parameters and can be registered directly. The Conversions object lives for one
  // call, so nothing it holds carries over to the next call.
  Conversions conversions(currency);
  return Rows(product, asin, conversions);
}

// The one sheet function whose currency may be left out. None picks the currency from the
// product's own domain, with "US" as the site because this signature has no site parameter; any
// other value is used as given.
py::List offers(const py::Dict& product, const py::Str& asin, const py::Object& currency) {
  Conversions conversions = currency.is_none()
                                ? Conversions(currency_for("US", product_domain(product)))
                                : Conversions(currency);
  return offer_rows(product, asin, conversions);
}

// The Python signature takes no currency, but sales_rank_rows needs a Conversions, so one is made
// with the default currency. The full export passes its shared Conversions there instead.
py::List sales_ranks(const py::Dict& product, const py::Str& asin) {
  Conversions conversions({DEFAULT_CURRENCY_CODE, DEFAULT_CURRENCY_DECIMALS});
  return sales_rank_rows(product, asin, conversions);
}

// Publishes the C++ tables as module constants, so Python code reads the same values as the
// formatters. The order matters within it: a record type has to be declared before the loop that
// creates instances of it.
void declare_tables(py::Module& m) {
  m.record(CurrencyConfig, "A currency: its code and the digits of its minor unit.",
           {py::field<py::Str>("code"), py::field<py::Int>("decimals")});
  const py::Object info = DOMAIN_CURRENCY_INFO.get();
  // Checked before the conversion to a dict, so a None in the imported module stops the import of
  // this one with a message that names the constant.
  if (info.is_none()) throw py::Error(py::TypeError, "DOMAIN_CURRENCY_INFO is None");
  py::Dict currencies;
  for (const auto& [domain, entry] : py::Dict::of(info)) {
    // An entry is a pair of code and decimals: ("USD", 2) becomes a CurrencyConfig with code "USD"
    // and decimals 2. An entry of three values raises a ValueError that names its domain, and the
    // module does not load.
    const py::Tuple pair = py::Tuple::of(entry);
    if (pair.size() != 2) {
      throw py::Error(py::ValueError,
                      py::format("the currency of domain {} is not a pair", domain));
    }
    currencies.set(domain, CurrencyConfig(pair[0], pair[1]));
  }
  // Published under the name that the DOMAIN_CURRENCY global carries, so the two cannot drift
  // apart.
  m.constant(DOMAIN_CURRENCY.name(), currencies);

  // tuple_size defaults to 2 for Python callers; the loop below passes it explicitly for each
  // series.
  m.record(CsvSeriesConfig, "How the points of one Keepa csv series are read.",
           {py::field<py::Str>("name"), py::field<py::Str>("kind"),
            py::field<py::Int>("tuple_size").defaults_to(2)});
  py::Dict series;
  for (const CsvSeries& entry : CSV_SERIES) {
    // The key is the index stored in the entry, not its place in the table, so reordering the
    // table does not change the dict.
    series.set(entry.index,
               CsvSeriesConfig(entry.name(), series_kind_name(entry.kind), entry.tuple_size));
  }
  m.constant("CSV_SERIES", series);

  py::Dict conditions;
  // Codes are 1-based while the array is 0-based: code 1 gives OFFER_CONDITIONS[0], and the last
  // code equals the array's size. Code 0 has no entry. condition_text uses the same mapping, so
  // both have to change together.
  for (std::size_t code = 1; code <= OFFER_CONDITIONS.size(); ++code) {
    conditions.set(code, OFFER_CONDITIONS[code - 1]);
  }
  m.constant("OFFER_CONDITION_TEXT", conditions);
  py::Dict current;
  // Keyed by the field's own index as well; if two entries shared an index, the later one would
  // win.
  for (const CurrentField& field : CURRENT_FIELDS) current.set(field.index, field.column);
  m.constant("CURRENT_FIELD_BY_INDEX", current);

  // Turns a table of names into a frozenset: Python code can test membership but cannot change the
  // set, repeated names collapse, and the table's order is lost.
  const auto names = [](const auto& table) { return py::FrozenSet::of(py::List::from(table)); };
  m.constant("MISSING_NUMERIC_VALUES", py::FrozenSet::of(py::List{-1, -2}));
  m.constant("PRICE_ASSOCIATED_DEAL_TYPES", names(PRICE_ASSOCIATED_DEAL_TYPES));
  m.constant("KEEPA_TIME_FIELDS", names(KEEPA_TIME_FIELDS));
  m.constant("MONEY_FIELDS", names(MONEY_FIELDS));
  m.constant("DATE_INT_FIELDS", names(DATE_INT_FIELDS));
  m.constant("DIMENSION_MM_FIELDS", names(DIMENSION_MM_FIELDS));
  m.constant("WEIGHT_GRAM_FIELDS", names(WEIGHT_GRAM_FIELDS));
  m.constant("JOINED_ARRAY_FIELDS", names(JOINED_ARRAY_FIELDS));
  m.constant("LIST_DETAIL_FIELDS", names(LIST_DETAIL_FIELDS));
  m.constant("PRODUCT_HISTORY_FIELDS", names(PRODUCT_HISTORY_FIELDS));
}

// The record's fields are generated from PRODUCT_SHEETS, the table that format_product_export also
// uses for its keyword arguments. A sheet added to the table therefore becomes a field here
// without further work, but the "twenty" in the text of to_dict has to be changed by hand.
void declare_record(py::Module& m) {
  std::vector<py::Field> fields;
  for (const ProductSheet& sheet : PRODUCT_SHEETS)
    fields.push_back(py::field<py::List>(sheet.field));
  m.mutable_record(FormattedProductExport, "The sheets of one product export.", fields)
      .def<&product_sheets>("to_dict", "Returns all twenty lists by field name.")
      .def<&product_extra_sheets>("extra_sheets",
                                  "Returns the detail and statistics sheets that have rows.");
}

// Registers one Python function per detail sheet. Row functions that need only the product and its
// asin are registered directly; those that need a Conversions go through in_currency, offers or
// sales_ranks. After the product, arguments are accepted by keyword only.
void declare_sheets(py::Module& m) {
  constexpr const char* PRODUCT = "product";
  // currency has no default here, so the caller has to name one; the same holds for the other
  // sheets registered through in_currency.
  m.def<&in_currency<csv_history_rows>>("format_csv_history_rows",
                                        "Returns the points of the product's csv histories.",
                                        PRODUCT, py::keyword_only, "asin", "currency");
  // Leaving currency out reaches offers as None, which selects the currency by the product's
  // domain.
  m.def<&offers>("format_offer_rows", "Returns the product's offers.", PRODUCT, py::keyword_only,
                 "asin", py::arg("currency") = py::None);
  m.def<&in_currency<offer_history_rows>>("format_offer_history_rows",
                                          "Returns the points of the offers' histories.", PRODUCT,
                                          py::keyword_only, "asin", "currency");
  m.def<&in_currency<offer_duplicate_rows>>("format_offer_duplicate_rows",
                                            "Returns the duplicates of the product's offers.",
                                            PRODUCT, py::keyword_only, "asin", "currency");
  m.def<&in_currency<product_history_rows>>("format_product_history_rows",
                                            "Returns the points of the product's other histories.",
                                            PRODUCT, py::keyword_only, "asin", "currency");
  m.def<&variation_rows>("format_variation_rows", "Returns the product's variations.", PRODUCT,
                         py::keyword_only, "asin");
  m.def<&variation_attribute_rows>("format_variation_attribute_rows",
                                   "Returns the attributes of the product's variations.", PRODUCT,
                                   py::keyword_only, "asin");
  m.def<&image_rows>("format_image_rows", "Returns the product's images.", PRODUCT,
                     py::keyword_only, "asin");
  m.def<&video_rows>("format_video_rows", "Returns the product's videos.", PRODUCT,
                     py::keyword_only, "asin");
  m.def<&category_tree_rows>("format_category_tree_rows",
                             "Returns the nodes of the product's category path.", PRODUCT,
                             py::keyword_only, "asin");
  // Takes no currency, in contrast to the other history sheets.
  m.def<&sales_ranks>("format_sales_rank_rows", "Returns the points of the sales-rank histories.",
                      PRODUCT, py::keyword_only, "asin");
  m.def<&list_value_rows>("format_list_value_rows",
                          "Returns the elements of the product's simple lists.", PRODUCT,
                          py::keyword_only, "asin");
  m.def<&unhandled_nested_rows>("format_unhandled_nested_rows",
                                "Returns the leaves of the product's other nested fields.", PRODUCT,
                                py::keyword_only, "asin");
  m.def<&product_deal_rows>("format_product_deal_rows", "Returns the product's deals.", PRODUCT,
                            py::keyword_only, "asin");
}

}  // namespace

// Runs when Python imports the module. The imports come first because declare_tables reads
// DOMAIN_CURRENCY_INFO; the globals bound here are then shared by the formatters, such as
// format_stats_for_product in the export.
KELVRA_MODULE(zintaro, m) {
  m.doc("Formats Keepa products as a main sheet, detail sheets and statistics sheets.");
  m.import_from("kelvra.keepa.brimel", format_stats_for_product, FormattedStatsExport);
  m.import_from("kelvra.keepa.time", KEEPA_TIME_OFFSET_MINUTES, keepa_minutes_to_unix_milliseconds,
                keepa_minutes_to_unix_seconds, keepa_minutes_to_utc_iso);
  m.import_from("kelvra.keepa.object_formatting", DOMAIN_CURRENCY_INFO, IMAGE_BASE_URL,
                SITE_DOMAIN);
  declare_tables(m);
  declare_record(m);
  declare_sheets(m);

  // With the defaults, the currency comes from the product's own domain, no statistics columns are
  // merged, and offers_requested stays unset, which is not the same as False.
  m.def<&product_object>("format_product_object", "Returns the main row of a product.", "product",
                         py::keyword_only, py::arg("site") = "US", py::arg("domain_id") = py::None,
                         py::arg("stats_export") = py::None,
                         py::arg("offers_requested") = py::None);
  // Computes the statistics of each product itself, so it has no stats_export argument.
  m.def<&product_export>("format_product_export", "Returns the sheets of a list of products.",
                         "rows", py::keyword_only, py::arg("site") = "US",
                         py::arg("domain_id") = py::None, py::arg("offers_requested") = py::None);
}
