// Texts as a workbook can hold them.
#pragma once

#include "extension/py.h"

namespace kelvra::seller_sprite {

// Without the code points that XML 1.0 cannot carry: control characters other than tab, line
// feed and carriage return, lone surrogates, U+FFFE and U+FFFF. Any other text comes back as it is.
py::Str workbook_text(const py::Str& text);

// A value for a cell, with its text made fit for the workbook.
inline py::Object workbook_value(const py::Object& value) {
  if (const auto text = value.try_as<py::Str>()) return workbook_text(*text);
  return value;
}

// Whether openpyxl would take the text for a formula or an error code rather than for text.
inline bool could_read_as_formula(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  return text && !text->empty() && ((*text)[0] == U'=' || (*text)[0] == U'#');
}

}  // namespace kelvra::seller_sprite
