// The fixed structure of the listing-diagnosis report: its section and subsection titles, the
// tables that some subsections are, and the frame of headings and separators around them.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "extension/dict.h"
#include "text.h"

namespace kelvra::rufus {

enum class Grouping { ISSUE, FIXED, ROW_START, PRIORITY, SUMMARY_PAIRS };

// The column headers of a subsection's table, and how its lines are grouped into rows.
struct TableSchema {
  int section;
  int subsection;
  std::span<const TextView> headers;
  Grouping grouping;
  const char* mode;
  TextView row_start_pattern;        // the expression as published, for row_start only
  bool (*row_start)(TextView line);  // what that expression matches, for row_start only
};

std::optional<TextView> section_title(long long section);
std::optional<TextView> subsection_title(long long section, long long subsection);
std::size_t subsection_count(long long section);  // 0 for a section without a list
const TableSchema* table_schema(long long section, long long subsection);
std::span<const TableSchema> table_schemas();
inline constexpr int SECTION_COUNT = 7;

// The table's title, else 模块 and the number.
Text title_or_fallback(std::optional<TextView> title, TextView number);

// The fixed tables as the module publishes them.
py::Dict published_section_titles();
py::Dict published_subsection_titles();
py::Dict published_table_schemas();

// Outside text as the report's text, never as its structure: a line that would open a heading,
// an HTML block, a code fence or a table, or draw a rule, gets a backslash before its first mark,
// also behind a quote or list mark. So does every line after a line break inside the text.
Text literal(Text text);
// Where the lines that a renderer is given come from: outside text, which it writes as `literal`
// does, or the Markdown that the report renders itself from an answer's display blocks, whose
// texts are escaped already and whose headings and tables it keeps.
enum class Source { outside, rendered };
inline Text as_written(Text line, Source source) {
  return source == Source::rendered ? line : literal(std::move(line));
}
// The text of a heading, on one line: each line break, with the white space around it, is one
// space.
Text one_line(TextView text);

// The report as it is written: lines joined by line feeds. A line given with line breaks inside
// is written as several, and those after the first are outside text, escaped as `literal` does.
class ReportText {
 public:
  explicit ReportText(TextView asin, std::size_t expected_size = 0);

  void line(TextView text) { line({text}); }
  void line(std::initializer_list<TextView> parts);
  void lines(const Lines& texts);
  void empty_line() { line(U""); }
  // Headed by the title, else by 模块 and the number.
  void section_heading(TextView number, std::optional<TextView> title);
  void subsection_heading(TextView number, std::optional<TextView> title);
  void separator();  // "---" between an empty line on each side

  // One empty line for every run of blank lines, no white space at line ends, no raw HTML but the
  // line breaks of table cells, and one final "\n".
  Text finish() const;

 private:
  Text joined_;
  bool first_ = true;
};

Text collapse_blank_lines(TextView text);

}  // namespace kelvra::rufus
