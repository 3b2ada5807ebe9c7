#include "reading.h"

namespace kelvra::intents {
namespace {

bool is_word_character(char32_t c) { return py::is_ascii_alnum(c) || c == U'_'; }
bool is_ideograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

}  // namespace

Text normalized(const py::Str& text) {
  Text lower = text.is_ascii() ? text.code_points() : text.lower().code_points();
  if (text.is_ascii()) {
    for (char32_t& c : lower) {
      if (py::is_ascii_upper(c)) c += U'a' - U'A';
    }
  }
  std::erase_if(lower, py::is_space);
  return lower;
}

std::vector<Text> tokens(const Text& text) {
  std::vector<Text> found;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    if (is_word_character(text[at])) {
      while (at < text.size() && is_word_character(text[at])) ++at;
      found.push_back(text.substr(start, at - start));
    } else if (is_ideograph(text[at])) {
      while (at < text.size() && is_ideograph(text[at])) ++at;
      if (at - start >= 2) found.push_back(text.substr(start, at - start));
    } else {
      ++at;
    }
  }
  return found;
}

std::optional<py::Int> integer_of(const py::Object& value) {
  if (value.type().is_same(py::class_of<py::Int>())) return value.as<py::Int>();
  try {
    return py::Int::of(value);
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    return py::None;
  }
}

py::Int safe_int(const py::Object& value) { return integer_of(value).value_or(py::Int(0)); }

}  // namespace kelvra::intents
