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
using Row = std::vector<Text>;

inline Text to_text(const py::Str& text) { return text.code_points(); }
inline py::Str to_str(TextView text) { return py::Str(text); }

TextView trim(TextView text);
TextView trim_start(TextView text);
TextView trim_end(TextView text);
inline bool is_blank(TextView text) { return trim(text).empty(); }
void trim_in_place(Text& text);

Text join(const Lines& lines, TextView separator);
Text join_non_empty(std::initializer_list<TextView> parts, TextView separator);
Text decimal(long long number);

// Line feeds only: a carriage return, alone or before a line feed, is a line feed too. An empty
// text is one empty line.
Lines split_line_feeds(TextView text);
// Every line boundary of `str.splitlines`, form feeds and Unicode separators included.
Lines split_line_boundaries(TextView text);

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
