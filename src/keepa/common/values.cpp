#include "values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kelvra::keepa {

std::optional<double> parse_number(const py::Object& value) {
  if (value.is_number()) return value.to_double();
  const auto text = value.try_as<py::Str>();
  if (!text || text->is_blank()) return py::None;
  try {
    return text->to_double();
  } catch (const py::Error& error) {
    if (!error.is(py::ValueError)) throw;
    return py::None;
  }
}

std::optional<py::Int> parse_int(const py::Object& value) {
  const auto number = parse_number(value);
  if (!number) return py::None;
  return py::Int::of(std::trunc(*number));
}

bool is_valid_keepa_time(const py::Object& value) {
  const auto number = parse_number(value);
  return number && *number > 0 && std::isfinite(*number);  // no whole seconds in INF
}

bool equals_number(const py::Object& value, double number) {
  if (value.is_float()) return value.to_double() == number;
  if (!value.is_int()) return false;
  const auto integer = value.as<py::Int>().try_value();
  return integer && static_cast<double>(*integer) == number;
}

bool is_marker(const py::Object& value) {
  if (value.is_exact_int()) {  // most values, read in place
    const auto integer = value.as<py::Int>().try_value();
    return integer == -1 || integer == -2;
  }
  return equals_number(value, -1) || equals_number(value, -2);
}

py::Object available_numeric(const py::Object& value) {
  return is_marker(value) ? py::Object() : value;
}

py::Object available_boolean(const py::Object& value) {
  if (value.is_none() || is_marker(value)) return py::None;
  if (value.is_bool()) return value;
  if (equals_number(value, 0)) return false;
  if (equals_number(value, 1)) return true;
  return py::None;
}

py::Object rating(const py::Object& value) {
  const auto number = parse_number(value);
  if (!number || *number < 0) return py::None;
  return *number / 10;
}

py::Str string_or_empty(const py::Object& value) {
  return value.is_none() ? py::Str() : text_form(value);
}

py::Str joined_texts(const py::List& items) {
  const py::Str separator = ", ";
  if (std::ranges::all_of(items, [](const py::Object& item) { return item.is<py::Str>(); })) {
    return separator.join(items);
  }
  std::vector<py::Str> texts;
  texts.reserve(items.size());
  for (const py::Object& item : items) texts.push_back(text_form(item));
  return separator.join(texts);
}

namespace {

// The longest text of `format(number, "g")`, such as -1.79769e+308, and a sign after it.
constexpr std::size_t GENERAL_NUMBER_SIZE = 32;

// Writes `format(number, "g")` at the start of the buffer, and returns where it ends.
char* write_general_number(double number, char (&buffer)[GENERAL_NUMBER_SIZE]) {
  if (std::isnan(number)) {  // C writes "-nan" for a negative one; Python does not
    std::memcpy(buffer, "nan", 3);
    return buffer + 3;
  }
  // A whole number below a million, most percentages, is written as %g would write it, in digits.
  if (std::abs(number) < 1e6 && number == std::trunc(number) && !std::signbit(number)) {
    return std::to_chars(buffer, buffer + sizeof buffer, static_cast<int>(number)).ptr;
  }
  const int size = std::snprintf(buffer, sizeof buffer, "%g", number);
  return buffer + size;
}

}  // namespace

py::Str general_number(double number) {
  char buffer[GENERAL_NUMBER_SIZE];
  const char* const end = write_general_number(number, buffer);
  return py::Str(std::string_view(buffer, end));
}

py::Object format_percent(const py::Object& value) {
  const auto number = parse_number(value);
  if (!number || *number < 0) return py::None;
  char buffer[GENERAL_NUMBER_SIZE];
  char* const end = write_general_number(*number, buffer);
  *end = '%';
  return py::Str(std::string_view(buffer, end + 1));
}

}  // namespace kelvra::keepa
