/*
 * Fills the current-value columns of a row in place, walking the table of current fields and
 * giving each its series' latest known value. The kind of the series picks the formatting, and a
 * field with no value in either source adds no columns.
 */
#include "current_values.h"

#include "csv_history.h"
#include "keepa/common/values.h"

namespace kelvra::keepa {

void add_stats_current_fields(py::Dict& row, const py::Dict& product, const Currency& currency) {
  const auto stats = product.get("stats").try_as<py::Dict>();
  const py::Object current = stats ? stats->get("current") : py::None;
  const py::Object csv = product.get("csv");
  for (const CurrentField& field : CURRENT_FIELDS) {
    const std::size_t index = field.index;
    const py::Str position = py::Object(index).str();
    py::Object value = stats_value(current, index);
    py::Object source = "STATS_CURRENT_" + position;
    // Only None falls back to the history: a marker in the statistics counts as a value and stays.
    if (value.is_none()) {
      const bool lightning = index == 8;
      value = lightning ? latest_lightning_csv_value(csv) : latest_csv_value(csv, index);
      source = lightning ? py::Str("CSV_8_SPECIAL") : "CSV_" + position;
    }
    if (value.is_none()) continue;

    switch (series_of(index).kind) {
      case SeriesKind::price:
      case SeriesKind::shipping_price: {
        const py::Object amount = format_money(value, currency);
        row.set(field.column, amount);
        row.set(field.currency, currency.code);
        // The currency is written even when the amount is None, the source only beside a real
        // amount.
        if (field.source && !amount.is_none()) row.set(field.source, source);
        break;
      }
      case SeriesKind::rating: row.set(field.column, rating(value)); break;
      default: row.set(field.column, available_numeric(value));
    }
  }
}

}  // namespace kelvra::keepa
