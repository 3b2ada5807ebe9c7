// JSON text, by the interpreter's `json`. Unlike there, Chinese stays unescaped by default.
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
