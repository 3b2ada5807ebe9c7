// The matcher's own reading of texts and numbers: lower-cased without any blank, tokens of
// Latin letters and digits or of two or more ideographs, and integers that never fail.
#pragma once

#include "extension/py.h"

namespace kelvra::intents {

using Text = std::u32string;

Text normalized(const py::Str& text);
std::vector<Text> tokens(const Text& text);

// `int(value)` for anything that has an integer form; nothing otherwise.
std::optional<py::Int> integer_of(const py::Object& value);
py::Int safe_int(const py::Object& value);

}  // namespace kelvra::intents
