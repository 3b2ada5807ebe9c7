// The export of a list of Keepa products: a main row per product, fourteen detail sheets and the
// five statistics sheets.
#pragma once

#include <array>

#include "extension/py.h"

namespace kelvra::keepa {

inline constexpr py::Global FormattedProductExport{"FormattedProductExport"};
inline constexpr py::Global format_stats_for_product{"format_stats_for_product"};

struct ProductSheet {
  const char* field;
  const char* sheet;  // null for the main sheet, which is no extra sheet
};

inline constexpr std::array<ProductSheet, 20> PRODUCT_SHEETS{{
    {"products", nullptr},
    {"csv_history", "csv_history"},
    {"images", "images"},
    {"videos", "product_videos"},
    {"category_tree", "category_tree"},
    {"sales_ranks", "sales_ranks"},
    {"offers", "offers"},
    {"offer_history", "offer_history"},
    {"offer_duplicates", "offer_duplicates"},
    {"variations", "variations"},
    {"variation_attributes", "variation_attributes"},
    {"list_values", "product_list_values"},
    {"product_history", "product_history"},
    {"nested_values", "product_nested_values"},
    {"product_deals", "product_deals"},
    {"stats_price_types", "stats_price_types"},
    {"stats_extremes", "stats_extremes"},
    {"stats_buy_box_zevuvud", "stats_buy_box_zevuvud"},
    {"stats_offer_snapshot", "stats_offer_snapshot"},
    {"stats_stock_by_condition", "stats_stock_by_condition"},
}};

py::Object format_product_export(const py::List& rows, const py::Str& site,
                                 const py::Object& domain_id, std::optional<bool> offers_requested);

py::Dict product_sheets(const py::Object& record);
py::Dict product_extra_sheets(const py::Object& record);

}  // namespace kelvra::keepa
