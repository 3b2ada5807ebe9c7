// Classes of single code points, as `str` and `re` see them. They never call into Python code.
#pragma once

#include "extension/object.h"

namespace kelvra::py {

inline bool is_space(char32_t c) { return Py_UNICODE_ISSPACE(c); }  // `\s`, and what strip removes
inline bool is_decimal(char32_t c) { return Py_UNICODE_ISDECIMAL(c); }          // `\d`
inline bool is_word(char32_t c) { return c == U'_' || Py_UNICODE_ISALNUM(c); }  // `\w`
// As `str.splitlines` cuts: LF, VT, FF, CR, FS, GS, RS, NEL, LS and PS; inline, for a tight scan.
constexpr bool is_line_break(char32_t c) {
  if (c < 0x80) return (c >= 0x0A && c <= 0x0D) || (c >= 0x1C && c <= 0x1E);
  return c == 0x85 || c == 0x2028 || c == 0x2029;
}
inline int decimal_value(char32_t c) { return Py_UNICODE_TODECIMAL(c); }  // -1 for a non-digit

constexpr bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool is_ascii_lower(char32_t c) { return c >= U'a' && c <= U'z'; }
constexpr bool is_ascii_upper(char32_t c) { return c >= U'A' && c <= U'Z'; }
constexpr bool is_ascii_letter(char32_t c) { return is_ascii_lower(c) || is_ascii_upper(c); }
constexpr bool is_ascii_alnum(char32_t c) { return is_ascii_letter(c) || is_ascii_digit(c); }

}  // namespace kelvra::py
