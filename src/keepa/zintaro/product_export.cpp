/*
 * Runs the sheet formatters over a list of products and gathers their rows in an array of lists,
 * one per sheet. Array positions follow PRODUCT_SHEETS, which ties the rows to the fields of the
 * record built at the end. The two functions after it read such a record back as a dict, either
 * whole or reduced to the extra sheets that have rows.
 */
#include "product_export.h"

#include "context.h"
#include "csv_history.h"
#include "history.h"
#include "keepa/common/values.h"
#include "lists.h"
#include "main_row.h"
#include "media.h"
#include "offers.h"

namespace kelvra::keepa {
namespace {

// These are positions in PRODUCT_SHEETS, so both have to keep the same order; a mismatch would
// compile and put rows under the wrong field.
enum Sheet : std::size_t {
  PRODUCTS,
  CSV_HISTORY,
  IMAGES,
  VIDEOS,
  CATEGORY_TREE,
  SALES_RANKS,
  OFFERS,
  OFFER_HISTORY,
  OFFER_DUPLICATES,
  VARIATIONS,
  VARIATION_ATTRIBUTES,
  LIST_VALUES,
  PRODUCT_HISTORY,
  NESTED_VALUES,
  PRODUCT_DEALS,
  // Has the value 15. Adding the place in STATS_LISTS gives the sheet: price_type_rows goes to 15,
  // stats_price_types, and stock_by_condition_rows to 19, the last one.
  FIRST_STATS_SHEET,
};

// The statistics record's lists, in the order of the statistics sheets.
constexpr std::array STATS_LISTS{"price_type_rows", "extreme_rows", "buy_box_seller_rows",
                                 "offer_snapshot_rows", "stock_by_condition_rows"};

}  // namespace

py::Object format_product_export(const py::List& rows, const py::Str& site,
                                 const py::Object& domain_id,
                                 std::optional<bool> offers_requested) {
  std::array<py::List, PRODUCT_SHEETS.size()> sheets;
  // One Conversions serves the whole list, so its currency comes from the arguments and not from a
  // single product.
  Conversions conversions(currency_for(site, domain_id));

  for (const py::Object& element : rows) {
    const auto product = element.try_as<py::Dict>();
    if (!product) {
      // An element that is not a dict keeps its place in the main sheet as a raw value and adds
      // nothing to the other sheets.
      sheets[PRODUCTS].append(py::Dict{{"value", element}});
      continue;
    }
    // brimel takes a product that is a dict exactly, as every dict parameter does; a dict
    // subclass is a product here too, so it gets a plain copy of its keys.
    const bool plain = product->type().is_same(py::class_of<py::Dict>());
    const py::Object stats =
        format_stats_for_product(plain ? *product : py::Dict::of(*product), py::arg("site") = site,
                                 py::arg("domain_id") = domain_id);
    // The main row gets the original product and not the plain copy, together with the statistics
    // just made, whose main_fields it merges.
    sheets[PRODUCTS].append(
        format_product_object(*product, site, domain_id, stats, offers_requested));
    const py::Str asin = string_or_empty(product->get("asin"));
    // Appends straight into the sheet, whereas the formatters below return a list of their own
    // that is then added to it.
    append_csv_history_rows(sheets[CSV_HISTORY], *product, asin, conversions);
    sheets[IMAGES].extend(image_rows(*product, asin));
    sheets[VIDEOS].extend(video_rows(*product, asin));
    sheets[CATEGORY_TREE].extend(category_tree_rows(*product, asin));
    sheets[SALES_RANKS].extend(sales_rank_rows(*product, asin, conversions));
    sheets[OFFERS].extend(offer_rows(*product, asin, conversions));
    sheets[OFFER_HISTORY].extend(offer_history_rows(*product, asin, conversions));
    sheets[OFFER_DUPLICATES].extend(offer_duplicate_rows(*product, asin, conversions));
    sheets[VARIATIONS].extend(variation_rows(*product, asin));
    sheets[VARIATION_ATTRIBUTES].extend(variation_attribute_rows(*product, asin));
    sheets[LIST_VALUES].extend(list_value_rows(*product, asin));
    sheets[PRODUCT_HISTORY].extend(product_history_rows(*product, asin, conversions));
    sheets[NESTED_VALUES].extend(unhandled_nested_rows(*product, asin));
    sheets[PRODUCT_DEALS].extend(product_deal_rows(*product, asin));
    // Without statistics the product keeps its main and detail rows; only the five statistics
    // sheets get nothing from it.
    if (stats.is_none()) continue;
    for (std::size_t i = 0; i < STATS_LISTS.size(); ++i) {
      sheets[FIRST_STATS_SHEET + i].extend(stats.attr(STATS_LISTS[i]));
    }
  }

  py::Dict fields;
  // Passed as keyword arguments, so the rows are matched to the record's fields by name. Empty
  // sheets are passed as well.
  for (std::size_t i = 0; i < sheets.size(); ++i) fields.set(PRODUCT_SHEETS[i].field, sheets[i]);
  return FormattedProductExport.get().apply(py::Tuple(), fields);
}

// Keyed by field name and including empty lists and the main sheet.
py::Dict product_sheets(const py::Object& record) {
  py::Dict sheets;
  for (const ProductSheet& sheet : PRODUCT_SHEETS) {
    sheets.set(sheet.field, record.attr(sheet.field));
  }
  return sheets;
}

// Keyed by sheet name, which may differ from the field: the rows of videos appear under
// product_videos. Sheets without rows are left out.
py::Dict product_extra_sheets(const py::Object& record) {
  py::Dict sheets;
  for (const ProductSheet& sheet : PRODUCT_SHEETS) {
    // A null name marks the main sheet, which would have no key here.
    if (!sheet.sheet) continue;
    const py::Object rows = record.attr(sheet.field);
    if (rows.truthy()) sheets.set(sheet.sheet, rows);
  }
  return sheets;
}

}  // namespace kelvra::keepa
