// Row counts as a question writes them: 10, １０, 十, 二十五, 一百二十, 两千.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

inline constexpr std::int64_t MAX_LIMIT = 5000;

// The count of 1 to MAX_LIMIT that `text` writes in decimal digits or in Chinese numerals, or
// None: a count out of bounds, or numerals that spell no number (二二, 十百).
std::optional<std::int64_t> parse_count(const py::Str& text);

}  // namespace kelvra::corvane
