// The line vocabulary of free-text answers: content lines, labelled values, marker groups, pipe
// rows and the small clean-ups that the section inference is made of.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "patterns.h"
#include "tables.h"

namespace kelvra::rufus {

using LineSpan = std::span<const Text>;
using LineTest = std::function<bool(TextView)>;

// Trimmed, non-blank lines; a list mark alone on its line joins the next line that has text.
Lines normalize_content_lines(TextView text);

// The index of the first line from `start` that passes, or -1.
std::ptrdiff_t find_line(LineSpan lines, const LineTest& test, std::ptrdiff_t start = 0);
LineTest containing(std::initializer_list<TextView> parts);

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
Lines strip_marker_lines(LineSpan lines, const LineTest& marker);
Lines strip_bullets(LineSpan lines);
Rows to_pair_rows(const Lines& lines, TextView default_key);

// Key to value, from the pipe-table rows of a chunk, in the order keys first came.
class KeyValues {
 public:
  explicit KeyValues(LineSpan lines);
  TextView operator[](TextView key) const;

 private:
  std::vector<std::pair<Text, Text>> entries_;
};
std::optional<Lines> parse_pipe_row(TextView line);

Lines summary_from_suggestions(const Lines& lines);
Text short_value(TextView value, std::size_t limit = 80);

}  // namespace kelvra::rufus
