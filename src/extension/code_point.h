// More about single code points and runs of them: case as `re` compares it, and UTF-8 sizes.
#pragma once

#include <string_view>

#include "extension/object.h"

namespace kelvra::py {

// Simple lower-casing of one code point, which is how `re.IGNORECASE` compares letters.
inline char32_t lower_case(char32_t c) { return Py_UNICODE_TOLOWER(c); }

// The bytes that UTF-8 needs for the text; a lone surrogate counts three, as "surrogatepass"
// writes.
constexpr std::size_t utf8_length(std::u32string_view text) {
  std::size_t bytes = 0;
  for (const char32_t c : text) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return bytes;
}

}  // namespace kelvra::py
