/*
 * Basic operations on code points that the report's code shares: trimming, joining, cutting into
 * lines and scanning from a position. Functions that return views copy nothing, so the text passed
 * in must outlive their results. The scanning functions take an index and return the next one, so
 * that calls can be chained.
 */
#include "text.h"

#include <algorithm>

namespace kelvra::rufus {

TextView trim_start(TextView text) {
  std::size_t from = 0;
  while (from < text.size() && py::is_space(text[from])) ++from;
  return text.substr(from);
}

TextView trim_end(TextView text) {
  std::size_t to = text.size();
  while (to > 0 && py::is_space(text[to - 1])) --to;
  return text.substr(0, to);
}

TextView trim(TextView text) { return trim_end(trim_start(text)); }

void trim_in_place(Text& text) {
  // The end is cut first, so the erase below has fewer characters to shift.
  text.resize(trim_end(text).size());
  const std::size_t leading = text.size() - trim_start(text).size();
  if (leading > 0) text.erase(0, leading);
}

Text join_non_empty(std::initializer_list<TextView> parts, TextView separator) {
  Text joined;
  for (const TextView part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

Text decimal(long long number) {
  const std::string digits = std::to_string(number);
  // Digits and the minus sign are ASCII, so each char widens to the same code point.
  return Text(digits.begin(), digits.end());
}

LineViews split_line_feeds(TextView text) {
  LineViews lines;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U'\r' && c != U'\n') continue;
    lines.push_back(text.substr(from, i - from));
    // Steps over the second half of a pair, so "a\r\nb" gives "a" and "b" with no empty line
    // between.
    if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    from = i + 1;
  }
  // Pushed even when empty: "a\n" gives "a" and "", where split_line_boundaries gives only "a".
  lines.push_back(text.substr(from));
  return lines;
}

LineViews split_line_boundaries(TextView text) {
  LineViews lines;
  for_each_line(text, [&](TextView line) { lines.push_back(line); });
  return lines;
}

bool contains(TextView text, TextView part) { return text.find(part) != TextView::npos; }

bool contains_any(TextView text, std::initializer_list<TextView> parts) {
  return std::ranges::any_of(parts, [&](TextView part) { return contains(text, part); });
}

bool is_one_of(TextView text, std::initializer_list<TextView> texts) {
  return std::ranges::find(texts, text) != texts.end();
}

char32_t fold_latin(char32_t c) {
  if (py::is_ascii_upper(c)) return c - U'A' + U'a';
  switch (c) {
    case 0x130:
    case 0x131: return U'i';
    case 0x17F: return U's';
    case 0x212A: return U'k';
    default: return c;
  }
}

// Only the text is folded, so the word must already be in lower case. What follows the word is not
// checked: "Tablet" starts with "table".
bool starts_with_word(TextView text, std::size_t at, std::string_view lower_ascii) {
  if (text.size() < at + lower_ascii.size()) return false;
  for (std::size_t i = 0; i < lower_ascii.size(); ++i) {
    if (fold_latin(text[at + i]) != static_cast<char32_t>(lower_ascii[i])) return false;
  }
  return true;
}

std::size_t skip_spaces(TextView text, std::size_t at) {
  while (at < text.size() && py::is_space(text[at])) ++at;
  return at;
}

// Returns `at` itself when no digit stands there, which tells the caller that the number is
// missing.
std::size_t skip_decimals(TextView text, std::size_t at) {
  while (at < text.size() && py::is_decimal(text[at])) ++at;
  return at;
}

}  // namespace kelvra::rufus
