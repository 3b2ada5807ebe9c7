/*
 * Picks the number format of a cell, either from its column's position in a scenario or from the
 * value itself. One table holds the formats by position; a null result means that no format is
 * fixed.
 */
#include "number_formats.h"

#include <array>
#include <cmath>

#include "cell_text.h"

namespace kelvra::seller_sprite {
namespace {

// Columns count from 1, and unfilled places are zero. A rule that uses all 13 places has no
// closing 0 and ends with the array.
struct Rule {
  const char* format;
  std::array<std::int64_t, 13> columns;  // ends at the first 0
};

struct ColumnFormats {
  Scenario scenario;
  // Serves the columns that no rule lists. Null leaves them without a format, as real-time bidding
  // does for all but columns 44 and 45.
  const char* otherwise;
  std::array<Rule, 5> rules;
};

// The official workbooks' formats, by column position. "_ " leaves a space's width at the right.
constexpr ColumnFormats FORMATS[] = {
    {Scenario::keyword_research,
     "#,##0",
     {{{"#,##0.00%", {5, 7, 14, 15, 24, 26}},
       {"#,##0_ ", {8, 9}},
       {"#,##0.0", {11, 19}},
       {"#,##0.0%", {16}},
       {"#,##0.00_ ", {20, 21, 22}}}}},
    {Scenario::aba_research,
     "General",
     {{{"#,##0_ ", {3, 4, 10, 11}},
       {"#,##0", {5, 6, 9, 12, 13}},
       {"#,##0.00%", {7}},
       {"0.00_ ", {8}},
       {"#,##0.0%", {14, 15}}}}},
    {Scenario::association_traffic,
     "#,##0",
     {{{"#,##0_ ", {2, 21, 22}},
       {"#,##0%", {15, 19, 25}},
       {"#,##0.00", {23, 26, 29, 33}},
       {"#,##0.00%", {28}}}}},
    {Scenario::traffic_extend,
     "#,##0",
     {{{"0.00%", {4, 12, 20, 21, 25, 26, 28, 29, 31, 32}}, {"0.00", {18}}}}},
    {Scenario::keyword_conversion_rate,
     "#,##0",
     {{{"0.00%", {7, 8, 18, 19, 20, 22, 23, 25, 26, 28, 29, 31, 32}},
       {"#,##0.00_ ", {9, 10, 11, 12, 13, 14, 15, 16, 17, 21}},
       {"#,##0_ ", {3, 4, 5, 6}}}}},
    {Scenario::real_time_bidding, nullptr, {{{"0.00%", {44, 45}}}}},
};

}  // namespace

// The first rule that lists the column wins. In keyword research, column 16 gives "#,##0.0%",
// while column 6 is in no rule and gives "#,##0".
const char* column_number_format(Scenario scenario, std::int64_t column) {
  for (const ColumnFormats& formats : FORMATS) {
    if (formats.scenario != scenario) continue;
    for (const Rule& rule : formats.rules) {
      // Unused rules at the end have a null format, which closes the list.
      if (!rule.format) break;
      for (const std::int64_t listed : rule.columns) {
        if (listed == 0) break;
        if (listed == column) return rule.format;
      }
    }
    return formats.otherwise;
  }
  return nullptr;
}

py::List number_formats_for_scenario(Scenario scenario, std::size_t column_count) {
  py::List formats;
  for (std::size_t column = 1; column <= column_count; ++column) {
    const char* format = column_number_format(scenario, static_cast<std::int64_t>(column));
    // Keeps one entry per column, None included, so that entry 0 always belongs to column 1.
    formats.append(format ? py::Object(format) : py::Object());
  }
  return formats;
}

const char* number_format_for_value(const py::Object& value) {
  if (!is_number_cell(value)) return nullptr;
  const double number = value.to_double();
  // Goes by the value, not the type: 3.0 gets the whole format and 2.5 the fraction one. An
  // infinity equals its own truncation, so the finite test is what keeps it from counting as
  // whole.
  return std::isfinite(number) && std::trunc(number) == number ? WHOLE_NUMBER_FORMAT
                                                               : FRACTION_FORMAT;
}

}  // namespace kelvra::seller_sprite
