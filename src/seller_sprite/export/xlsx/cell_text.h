// Values as a workbook can hold them: what it would change or lose is kept as text, or refused.
#pragma once

#include "extension/py.h"

namespace kelvra::seller_sprite {

// The most a cell holds, in UTF-16 units as the workbook counts them.
inline constexpr std::size_t MAX_CELL_TEXT = 32767;

// Without the code points that XML 1.0 cannot carry: control characters other than tab, line
// feed and carriage return, lone surrogates, U+FFFE and U+FFFF. Any other text comes back as it is.
py::Str workbook_text(const py::Str& text);

// A value for a cell, as the workbook holds it without changing it:
// - a text made fit for the workbook, and a ValueError when it is longer than a cell holds;
// - bytes read as the UTF-8 text they are, as a text (a ValueError when they are no UTF-8);
// - an integer of more than 15 digits, which the workbook would round, as its decimal text;
// - NaN and the infinities, which it has no number for, as their text ("nan", "inf", "-inf");
// - a Decimal that is not finite, has more than 15 digits or lies past a double's range, as its
//   text ("NaN", "Infinity", "12345678901234567890");
// - any other value as it is.
py::Object workbook_value(const py::Object& value);

// Whether the workbook holds a value that `workbook_value` gave as a number, which takes its
// column's number format: an int (a bool is none), a float or a Decimal.
bool is_number_cell(const py::Object& held);

// Whether openpyxl would take the text for a formula or an error code rather than for text.
inline bool could_read_as_formula(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  return text && !text->empty() && ((*text)[0] == U'=' || (*text)[0] == U'#');
}

}  // namespace kelvra::seller_sprite
