/*
 * Turns texts and loosely typed catalog values into forms that the matcher can compare. Text is
 * normalized first and then cut into tokens, and integers are read without ordinary errors getting
 * out.
 */
#include "reading.h"

#include "extension/runs.h"

namespace kelvra::intents {
namespace {

enum class TokenKind { none, word, ideograph };

TokenKind token_kind(char32_t c) {
  if (py::is_ascii_alnum(c) || c == U'_') return TokenKind::word;
  if (c >= 0x4E00 && c <= 0x9FFF) return TokenKind::ideograph;
  return TokenKind::none;
}

}  // namespace

Text normalized(const py::Str& text) {
  // Lowering beyond ASCII can change the number of characters and blanks are erased after it, so
  // positions in the result do not match those in the original.
  Text lower = text.is_ascii() ? text.code_points() : text.lower().code_points();
  if (text.is_ascii()) {
    for (char32_t& c : lower) {
      if (py::is_ascii_upper(c)) c += U'a' - U'A';
    }
  }
  std::erase_if(lower, py::is_space);
  return lower;
}

// Words, and runs of two ideographs or more.
std::vector<Text> tokens(const Text& text) {
  // `gmv按销售额top5` gives gmv, 按销售额 and top5. A lone ideograph is dropped while a word of one letter
  // stays; repeats are kept.
  std::vector<Text> found;
  for (const auto& run : py::runs_of(text, token_kind)) {
    if (run.kind == TokenKind::word || run.text.size() >= 2) found.emplace_back(run.text);
  }
  return found;
}

std::optional<py::Int> integer_of(const py::Object& value) {
  if (value.type().is_same(py::class_of<py::Int>())) return value.as<py::Int>();
  try {
    return py::Int::of(value);
  } catch (const py::Error& error) {
    // Only ordinary errors mean "no integer"; others, such as a KeyboardInterrupt, go on to the
    // caller.
    if (!error.is(py::Exception)) throw;
    return py::None;
  }
}

// Zero also stands for an unreadable value; where the difference matters, as for table ids in the
// index, `integer_of` is used instead.
py::Int safe_int(const py::Object& value) { return integer_of(value).value_or(py::Int(0)); }

}  // namespace kelvra::intents
