// Excel number formats: fixed per column for six scenarios, else chosen from the cell's value.
#pragma once

#include "extension/py.h"
#include "scenario.h"

namespace kelvra::seller_sprite {

// The format of a column (counted from 1), or null where the scenario fixes none.
const char* column_number_format(Scenario scenario, std::int64_t column);

// One entry per column: the format text, or None.
py::List number_formats_for_scenario(Scenario scenario, std::size_t column_count);

inline constexpr char WHOLE_NUMBER_FORMAT[] = "#,##0";
inline constexpr char FRACTION_FORMAT[] = "#,##0.00";

// The format of a number without a column format: WHOLE_NUMBER_FORMAT for a whole number, else
// FRACTION_FORMAT. Null for a value that the workbook holds as no number (`is_number_cell`). It
// reads values as `workbook_value` gives them, which no double overflows.
const char* number_format_for_value(const py::Object& value);

}  // namespace kelvra::seller_sprite
