// JSON text. Unlike the interpreter's `json`, Chinese stays unescaped by default.
//
// dump writes in C++ exactly the text and the errors of `json.dumps(value, ensure_ascii=False,
// ...)` with the style's separators, indent and key order: the same float and integer texts,
// NaN and Infinity, keys coerced from numbers, bools and None, tuples as arrays, and the same
// TypeError, ValueError and RecursionError messages. It keeps no state between calls, so calls
// may nest and run on several threads. parse is `json.loads`.
#pragma once

#include "extension/str.h"
#include "extension/symbol.h"

namespace kelvra::json {

inline constexpr py::Import DecodeError{"json", "JSONDecodeError"};  // a ValueError

struct Style {
  bool compact = false;  // no blanks after "," and ":"
  std::optional<int> indent = std::nullopt;
  bool sort_keys = false;
};

py::Str dump(const py::Object& value, const Style& style = {});
py::Object parse(const py::Object& text);

}  // namespace kelvra::json
