// The line vocabulary of free-text answers: content lines, labelled values, marker groups, pipe
// rows and the small clean-ups that the section inference is made of.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "patterns.h"
#include "tables.h"

namespace kelvra::rufus {

using LineSpan = std::span<const Text>;

// A test of a line: whether any of the texts is found in it.
template <std::size_t N>
class Containing {
 public:
  template <class... Parts>
  explicit constexpr Containing(const Parts&... parts) : parts_{TextView(parts)...} {}
  bool operator()(TextView line) const {
    return std::ranges::any_of(parts_, [&](TextView part) { return contains(line, part); });
  }

 private:
  std::array<TextView, N> parts_;
};
template <class... Parts>
Containing(const Parts&...) -> Containing<sizeof...(Parts)>;

// Trimmed, non-blank lines; a list mark alone on its line joins the next line that has text.
Lines normalize_content_lines(TextView text);

// The index of the first line from `start` that passes, or -1.
template <class Test>
std::ptrdiff_t find_line(LineSpan lines, const Test& test, std::ptrdiff_t start = 0) {
  for (auto i = std::max<std::ptrdiff_t>(start, 0); i < std::ssize(lines); ++i) {
    if (test(lines[i])) return i;
  }
  return -1;
}

// One marker line and the lines under it, up to the next marker line.
struct MarkerGroup {
  std::size_t pos;  // 1-based among the marker lines
  Text marker;
  Text body;
  LineSpan chunk;
  std::size_t start;
};
std::vector<MarkerGroup> collect_marker_groups(LineSpan lines,
                                               std::optional<Marker> (*marker)(TextView));

// What follows the last "当前标题" on line `start` and the lines after it, up to `end` (the end
// of the list when negative), blank edges trimmed; nothing when `start` is negative.
Lines extract_after_marker(LineSpan lines, std::ptrdiff_t start, std::ptrdiff_t end,
                           TextView marker);
// The text under a label such as "问题" in one chunk, up to the next label; "" without the label.
Text chunk_value(LineSpan chunk, TextView label);
Text chunk_value(LineSpan chunk, std::initializer_list<TextView> labels);  // the first found

Lines guess_title_lines(LineSpan lines);
template <class Test>
Lines strip_marker_lines(LineSpan lines, const Test& marker) {
  Lines kept;
  for (const Text& line : lines) {
    if (!marker(line)) kept.push_back(line);
  }
  return kept;
}
Lines strip_bullets(LineSpan lines);
Rows to_pair_rows(const Lines& lines, TextView default_key);

// Key to value, from the pipe-table rows of a chunk; a later row of a key replaces its value.
class KeyValues {
 public:
  explicit KeyValues(LineSpan lines);
  TextView operator[](TextView key) const;  // "" for a key without a row

 private:
  std::unordered_map<Text, Text, TextHash> values_;
};
std::optional<LineViews> parse_pipe_row(TextView line);  // views into the line

Lines summary_from_suggestions(const Lines& lines);
Text short_value(TextView value, std::size_t limit = 80);

}  // namespace kelvra::rufus
