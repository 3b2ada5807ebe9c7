// Classes of the characters that the secret finder reads keys, quotes and values by.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "extension/unicode.h"

namespace kelvra::secrets {

using Text = std::u32string_view;

constexpr char32_t ascii_lower(char32_t c) { return py::is_ascii_upper(c) ? c + 32 : c; }

// The finder reads a full-width form as the ASCII character it stands for (ＰＡＳＳＷＯＲＤ＝…,
// ＂token＂：…), the ideographic space as a blank, and the colons and equals signs that only look
// like ASCII ones (﹕ ∶ ﹦) as those. Each code point folds to one, so an offset into the folded
// text is the same offset into the text.
constexpr char32_t fold_width(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
  switch (c) {
    case 0x3000: return U' ';
    case 0x2236:  // ratio
    case 0xFE13:  // vertical colon
    case 0xFE55:  // small colon
    case 0xA789:  // modifier letter colon
      return U':';
    case 0xFE66: return U'=';  // small equals sign
    default: return c;
  }
}

// A character that shows nothing and joins or splits no word on screen: zero-width spaces and
// joiners, the word joiner, the byte order mark, the soft hyphen and the marks that steer the
// direction of writing. The finder reads a text as if they were not there: pass⁠word is password.
constexpr bool is_invisible(char32_t c) {
  return c == 0x00AD || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

inline std::u32string fold_widths(std::u32string_view text) {
  std::u32string folded(text);
  std::ranges::transform(folded, folded.begin(), fold_width);
  return folded;
}

// A character of Chinese, Japanese or Korean writing, or of their punctuation.
constexpr bool is_cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

inline bool is_blank(char32_t c) { return py::is_space(c) && !py::is_line_break(c); }

// Where the line that holds `from` ends: its line break, or the end of the text.
inline std::size_t line_end(std::u32string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && !py::is_line_break(text[i])) ++i;
  return i;
}

// The first character from `from` on that is no blank.
inline std::size_t after_blanks(std::u32string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && is_blank(text[i])) ++i;
  return i;
}

// A character of a key written in ASCII: JSON, headers, query strings, config paths.
inline constexpr bool is_key_char(char32_t c) {
  return py::is_ascii_alnum(c) || c == U'_' || c == U'-' || c == U'.';
}

inline constexpr bool is_hex_digit(char32_t c) {
  return py::is_ascii_digit(c) || (ascii_lower(c) >= U'a' && ascii_lower(c) <= U'f');
}

inline constexpr bool is_ascii_word(char32_t c) { return py::is_ascii_alnum(c) || c == U'_'; }

inline bool is_closing_quote(char32_t c) {
  return c == U'"' || c == U'\'' || c == U'”' || c == U'’' || c == U'」' || c == U'』' ||
         c == U'】';
}

// The quote that closes a text opened by `c`, or 0 when `c` opens none.
inline constexpr char32_t closing_quote(char32_t c) {
  switch (c) {
    case U'"': return U'"';
    case U'\'': return U'\'';
    case U'“':
    case U'”': return U'”';
    case U'‘':
    case U'’': return U'’';
    case U'「': return U'」';
    case U'『': return U'』';
    case U'【': return U'】';
    default: return 0;
  }
}

inline constexpr char32_t closing_bracket(char32_t c) {
  return c == U'[' ? U']' : c == U'{' ? U'}' : c == U'(' ? U')' : 0;
}

inline bool equals_ignoring_case(Text text, std::size_t at, Text word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ascii_lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

}  // namespace kelvra::secrets
