// Reading a diagnosis result leniently: a missing key is None, and where a value stands for text
// its text form is taken (a string as it is, anything else as `str` writes it).
#pragma once

#include <initializer_list>

#include "extension/dict.h"
#include "extension/number.h"
#include "text.h"

namespace kelvra::rufus {

py::Str text_form(const py::Object& value);
inline Text trimmed_text(const py::Object& value) { return Text(trim(to_text(text_form(value)))); }
// `str(value or "")`, trimmed.
inline Text stripped_text(const py::Object& value) {
  Text text = to_text(value.text());
  trim_in_place(text);
  return text;
}

// The first truthy value of the keys, or the empty text.
py::Object first_truthy(const py::Object& record, std::initializer_list<const char*> keys);

// The text form read as a base-10 integer of any size, as `int` reads it, or the default.
py::Int int_value(const py::Object& value, long long fallback);

// An integer, as a number for the fixed tables (0 beyond them) and as text for the headings.
struct Index {
  explicit Index(const py::Int& value);
  long long number;
  Text written;
};

// The ASIN of the title line: trimmed and in upper case, or "UNKNOWN".
Text report_asin(const py::Object& value);

}  // namespace kelvra::rufus
