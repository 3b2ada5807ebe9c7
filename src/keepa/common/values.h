// How the Keepa formatters read Keepa's loosely typed values.
//
// A price may arrive as an int, a float or numeric text; -1 and -2 mark a missing value; a bool is
// never a number. Raw values are passed on as the Python objects they are, big integers included.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

// A number from an int, a float or text that Python's float() reads; None for anything else.
// OverflowError for an int beyond the range of a double.
std::optional<double> parse_number(const py::Object& value);

// The integer part of parse_number, as a Python int; ValueError or OverflowError for NaN and inf.
std::optional<py::Int> parse_int(const py::Object& value);

// A finite number above 0, so a Keepa minute that the time converters accept.
bool is_valid_keepa_time(const py::Object& value);

// The int or float `number` itself (a bool is not one), so never a numeric text.
bool equals_number(const py::Object& value, double number);
// Keepa's markers of a missing value: the numbers -1 and -2.
bool is_marker(const py::Object& value);

// The value itself, or None for a marker.
py::Object available_numeric(const py::Object& value);
// True, False or None: a bool passes, the numbers 0 and 1 read as flags, the rest is unknown.
py::Object available_boolean(const py::Object& value);

// A Keepa rating, which counts tenths of a star: 45 is 4.5. None when unreadable or below 0.
py::Object rating(const py::Object& value);

// `str(value)`: text unchanged, Python's int and float forms, True, None, a list's display form.
// Inline, for rows of 100,000 ASINs pass through it.
inline py::Str text_form(const py::Object& value) {
  if (const auto text = value.try_as<py::Str>()) return *text;
  return value.str();
}
// The empty text for None, otherwise text_form.
py::Str string_or_empty(const py::Object& value);
// The text forms of a list's items, joined with ", ".
py::Str joined_texts(const py::List& items);

// `format(number, "g")`: six significant digits, trailing zeros removed.
py::Str general_number(double number);
// A percentage for display, such as "12.5%"; None when the value is unreadable or below 0.
py::Object format_percent(const py::Object& value);

}  // namespace kelvra::keepa
