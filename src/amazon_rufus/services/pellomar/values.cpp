/*
 * Lenient readers that turn loosely typed Python values into text, integers and an upper-case
 * ASIN, with a default where a value is missing or unusable.
 */
#include "values.h"

#include "extension/error.h"

namespace kelvra::rufus {

py::Str text_form(const py::Object& value) {
  if (const auto text = value.try_as<py::Str>()) return *text;
  return value.str();
}

py::Object first_truthy(const py::Object& record, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (py::Object value = record.get(key); value.truthy()) return value;
  }
  return py::Str();
}

py::Int int_value(const py::Object& value, long long fallback) {
  if (value.is_bool() || value.is_float() || value.is_none()) return py::Int(fallback);
  try {
    return py::Int::of(text_form(value).strip());
  } catch (const py::Error& error) {
    // Only a ValueError, as for "12a", becomes the fallback; other Python errors go on to the
    // caller.
    if (!error.is(py::ValueError)) throw;
    return py::Int(fallback);
  }
}

Index::Index(const py::Int& value)
    : number(value.try_value().value_or(0)), written(to_text(value.str())) {}

Text report_asin(const py::Object& value) {
  if (!value.truthy()) return U"UNKNOWN";
  const Text asin = to_text(text_form(value).strip().upper());
  // Text made of spaces is truthy yet strips to nothing, so emptiness is checked again here.
  return asin.empty() ? Text(U"UNKNOWN") : asin;
}

}  // namespace kelvra::rufus
