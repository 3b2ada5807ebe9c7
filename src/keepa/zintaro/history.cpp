/*
 * Turns a product's remaining top-level histories and its otherwise unlisted nested fields into
 * flat rows. Histories are cut into points of a fixed size, and their times go through the shared
 * conversions, so a repeated time costs one lookup. The first row of each shape serves as the
 * template for later ones, while coupon rows are built one by one. The catch-all part needs no
 * conversions: it walks each container down to its leaves and names each leaf by its path.
 */
#include "history.h"

#include "csv_history.h"
#include "keepa/common/values.h"
#include "offers.h"
#include "rows.h"
#include "tables.h"

namespace kelvra::keepa {
namespace {

constexpr CouponColumns ONE_TIME_COUPON{"oneTimeCoupon", "oneTimeCouponAmount",
                                        "oneTimeCouponCurrency", "oneTimeCouponPercent"};
constexpr CouponColumns SNS_COUPON{"snsCoupon", "snsCouponAmount", "snsCouponCurrency",
                                   "snsCouponPercent"};

// Keepa sends the used buy box as (time, seller id, condition, isFBA) points.
constexpr const char* BUY_BOX_USED_HISTORY = "buyBoxUsedHistory";
constexpr std::array<const char*, 2> BUY_BOX_USED_EXTRA{"condition", "isFBA"};

// A field named in one of these tables stays out of the catch-all sheet. A field that gains rows
// elsewhere must be listed in one of them, or its data appears twice.
bool is_handled(const py::Str& key) {
  return is_one_of(key, SHEET_FIELDS) || is_one_of(key, LIST_DETAIL_FIELDS) ||
         is_one_of(key, PRODUCT_HISTORY_FIELDS);
}

// Adds one row per leaf, extending the path on the way down: under field "x", {"a": [{"b": 1}]}
// gives path "x.a[0].b" with value 1. A container with members has no row of its own.
void append_nested_leaves(py::List& rows, const py::Dict& base, const py::Str& path,
                          const py::Object& value) {
  const py::RecursionGuard guard;
  const auto add = [&](const py::Object& leaf, const char* container) {
    py::Dict row = base.copy();
    row.set("path", path);
    row.set("value", leaf);
    if (container) row.set("containerType", container);
    rows.append(row);
  };
  if (const auto object = value.try_as<py::Dict>()) {
    // An empty container has no leaves, so it gets a row with None and its type; without it the
    // field would vanish from the sheet.
    if (object->empty()) add(py::None, "object");
    for (const auto& [key, member] : *object) {
      append_nested_leaves(rows, base, path + "." + text_form(key), member);
    }
  } else if (const auto list = value.try_as<py::List>()) {
    if (list->empty()) add(py::None, "array");
    std::size_t index = 0;
    for (const py::Object& element : *list) {
      append_nested_leaves(rows, base, path + "[" + py::Object(index++).str() + "]", element);
    }
  } else {
    add(value, nullptr);
  }
}

}  // namespace

py::List product_history_rows(const py::Dict& product, const py::Str& asin,
                              Conversions& conversions) {
  py::List rows;
  const TimeCells time_cells{KEEPA_TIME};
  const py::Cell value_cell{py::Str("value")};
  const std::array<py::Cell, BUY_BOX_USED_EXTRA.size()> extra_cells{
      py::Cell(py::Str(BUY_BOX_USED_EXTRA[0])), py::Cell(py::Str(BUY_BOX_USED_EXTRA[1]))};
  for (const char* field : PRODUCT_HISTORY_FIELDS) {
    const auto series = product.get(field).try_as<py::List>();
    if (!series) continue;
    const bool buy_box_used = std::string_view(field) == BUY_BOX_USED_HISTORY;
    // The first row of each shape (a valid time or not, and how many of the extra columns):
    // the others are copies of the first of theirs with the point's cells written.
    std::array<std::optional<py::Dict>, 2 * (BUY_BOX_USED_EXTRA.size() + 1)> firsts;
    for_each_point(*series, buy_box_used ? 4 : 2, [&](const Point& point) {
      const py::Object time = point[0];
      const py::Object value = point.size() > 1 ? point[1] : py::None;
      const auto converted = conversions.converted_time(time);
      // A point of one element counts as two, since its missing value is written as None; this
      // also keeps the subtraction from wrapping below zero.
      const std::size_t extras = buy_box_used ? std::max<std::size_t>(point.size(), 2) - 2 : 0;
      // Even places hold shapes with a valid time, odd ones those without: a used buy box point of
      // three elements with an invalid time has one extra, so 2 * 1 + 1 = 3.
      std::optional<py::Dict>& first = firsts[2 * extras + !converted];
      if (first) {
        // The first row is already in the sheet, so writing to it instead of a copy would change
        // that row.
        py::Dict row = first->copy();
        time_cells.write(row, time, converted);
        value_cell.write(row, value);
        for (std::size_t extra = 0; extra < extras; ++extra) {
          extra_cells[extra].write(row, point[2 + extra]);
        }
        rows.append(row);
        return;
      }
      first = py::Dict{{"asin", asin}, {"field", field}, {"keepaTime", time}, {"value", value}};
      conversions.add_time(*first, KEEPA_TIME, time);
      for (std::size_t extra = 0; extra < extras; ++extra) {
        first->set(BUY_BOX_USED_EXTRA[extra], point[2 + extra]);
      }
      rows.append(*first);  // never changed again
    });
  }
  const auto coupons = product.get("couponHistory").try_as<py::List>();
  if (!coupons) return rows;
  for_each_point(*coupons, 3, [&](const Point& point) {
    const py::Object time = point[0];
    py::Dict row{{"asin", asin}, {"field", "couponHistory"}, {"keepaTime", time}};
    conversions.add_time(row, KEEPA_TIME, time);
    // Both coupons are read before either is applied: a coupon's own methods may change the series.
    const py::Object one_time = point.size() > 1 ? point[1] : py::None;
    const py::Object subscribe = point.size() > 2 ? point[2] : py::None;
    // The size, not the value, decides whether the columns appear: a point of two elements gets no
    // subscription columns at all.
    if (point.size() > 1) apply_coupon_history_value(row, ONE_TIME_COUPON, one_time, conversions);
    if (point.size() > 2) apply_coupon_history_value(row, SNS_COUPON, subscribe, conversions);
    rows.append(row);
  });
  return rows;
}

py::List unhandled_nested_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  for (const auto& [key, value] : product) {
    const py::Str field = text_form(key);
    // Plain values are skipped here, as only dicts and lists have leaves to walk.
    if (is_handled(field) || !is_container(value)) continue;
    append_nested_leaves(rows, py::Dict{{"asin", asin}, {"field", field}}, field, value);
  }
  return rows;
}

}  // namespace kelvra::keepa
