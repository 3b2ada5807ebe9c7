// The report's text: code points in a std::u32string, read from the caller's strings once and
// turned back into one Python string at the end, so that no line of an answer calls into Python.
//
// White space, digits and word characters are the interpreter's own classes, and a blank text is
// one that trimming empties.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "extension/str.h"
#include "extension/unicode.h"

namespace kelvra::rufus {

using Text = std::u32string;
using TextView = std::u32string_view;
using Lines = std::vector<Text>;
using Row = Lines;

inline Text to_text(const py::Str& text) { return text.code_points(); }

inline py::Str to_str(TextView text) { return py::Str(text); }

TextView trim(TextView text);
TextView trim_start(TextView text);
TextView trim_end(TextView text);
inline bool is_blank(TextView text) { return trim(text).empty(); }
void trim_in_place(Text& text);

template <class Range>  // of texts or views
Text join(const Range& lines, TextView separator) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + separator.size();
  Text joined;
  joined.reserve(size);
  bool first = true;
  for (const auto& line : lines) {
    if (!first) joined += separator;
    first = false;
    joined += line;
  }
  return joined;
}
Text join_non_empty(std::initializer_list<TextView> parts, TextView separator);
Text decimal(long long number);

struct TextHash {
  std::size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
};

using LineViews = std::vector<TextView>;  // lines of a text that outlives them

// Line feeds only: a carriage return, alone or before a line feed, is a line feed too. An empty
// text is one empty line.
LineViews split_line_feeds(TextView text);
// Calls `line` with every line of the text, as `str.splitlines` cuts it.
template <class F>
void for_each_line(TextView text, F line) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!py::is_line_break(text[i])) continue;
    line(text.substr(from, i - from));
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    from = i + 1;
  }
  if (from < text.size()) line(text.substr(from));
}
LineViews split_line_boundaries(TextView text);
inline Lines owned(const LineViews& lines) { return Lines(lines.begin(), lines.end()); }

bool contains(TextView text, TextView part);
bool contains_any(TextView text, std::initializer_list<TextView> parts);
bool is_one_of(TextView text, std::initializer_list<TextView> texts);

// Case-insensitive comparison with an ASCII word in lower case, as the interpreter's expressions
// compare letters: "ſ" is an "s", the Kelvin sign a "k", and both dotted and dotless i are "i".
char32_t fold_latin(char32_t c);
bool starts_with_word(TextView text, std::size_t at, std::string_view lower_ascii);

std::size_t skip_spaces(TextView text, std::size_t at);
std::size_t skip_decimals(TextView text, std::size_t at);

}  // namespace kelvra::rufus
