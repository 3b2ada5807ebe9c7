/*
 * Holds the fixed titles and table layouts of the report and the means to write its Markdown.
 * Lookups take section and subsection numbers from 1 and give nothing for unknown ones, and the
 * published_ functions copy the same tables into Python dictionaries. Text that must not act as
 * Markdown goes through literal, which puts backslashes before structure marks, or through
 * one_line, which keeps it within one line. ReportText appends line after line to one buffer, and
 * finish collapses its blank lines, passes it through without_raw_html and adds the closing line
 * feed.
 */
#include "structure.h"

#include <algorithm>

#include "html.h"
#include "patterns.h"

namespace kelvra::rufus {
namespace {

// The place in the array is the section number less one, so reordering the titles renumbers the
// sections.
constexpr std::array<TextView, SECTION_COUNT> SECTION_TITLES{
    U"标题清晰度与点击意愿分析", U"五点卖点表达优化分析",       U"图片购买疑问解决能力分析",
    U"A+ 内容信任增强分析",      U"买家评论高频夸赞与抱怨分析", U"最高评分竞品完整对比分析",
    U"最优先修改项综合判断",
};

constexpr std::array<TextView, 4> TITLE_SUBSECTIONS{U"当前标题内容", U"问题逐项分析",
                                                    U"建议优化标题", U"优化核心逻辑总结"};
constexpr std::array<TextView, 4> BULLET_SUBSECTIONS{U"当前五点内容", U"问题逐项分析",
                                                     U"建议优化五点", U"优化核心逻辑总结"};
constexpr std::array<TextView, 4> IMAGE_SUBSECTIONS{U"当前图片整体问题", U"问题逐项分析",
                                                    U"优化优先级总结", U"优化核心逻辑总结"};
constexpr std::array<TextView, 4> APLUS_SUBSECTIONS{U"当前A+内容整体问题", U"问题逐项分析",
                                                    U"优化优先级总结", U"优化核心逻辑总结"};
constexpr std::array<TextView, 4> REVIEW_SUBSECTIONS{U"评价整体总结分析", U"问题逐项分析",
                                                     U"优化优先级总结", U"优化核心逻辑总结"};
constexpr std::array<TextView, 6> COMPETITOR_SUBSECTIONS{U"产品定位",         U"核心参数全面对比",
                                                         U"卖点优劣势对比",   U"评论口碑关键对比",
                                                         U"竞品差距与机会点", U"综合结论"};
constexpr std::array<TextView, 4> OVERALL_SUBSECTIONS{U"核心问题定位", U"最优先修改原因",
                                                      U"总体执行修改方案", U"优化核心逻辑总结"};

// Must keep the order of SECTION_TITLES, as both are indexed by section - 1. Spans are used
// because the lists differ in length: section 6 has six subsections, the others four.
constexpr std::array<std::span<const TextView>, SECTION_COUNT> SUBSECTION_TITLES{
    TITLE_SUBSECTIONS,  BULLET_SUBSECTIONS,     IMAGE_SUBSECTIONS,   APLUS_SUBSECTIONS,
    REVIEW_SUBSECTIONS, COMPETITOR_SUBSECTIONS, OVERALL_SUBSECTIONS,
};

constexpr std::array<TextView, 4> TITLE_ISSUE_HEADERS{U"问题类型", U"具体问题", U"问题依据",
                                                      U"建议修改"};
constexpr std::array<TextView, 2> TITLE_LOGIC_HEADERS{U"逻辑维度", U"说明"};
constexpr std::array<TextView, 5> BULLET_ISSUE_HEADERS{U"五点序号", U"问题类型", U"具体问题",
                                                       U"问题依据", U"建议修改方向"};
constexpr std::array<TextView, 5> IMAGE_ISSUE_HEADERS{U"图片序号", U"目标", U"具体问题",
                                                      U"核心依据", U"优化方案"};
constexpr std::array<TextView, 3> IMAGE_PRIORITY_HEADERS{U"优先级", U"图片序号", U"核心价值"};
constexpr std::array<TextView, 5> APLUS_ISSUE_HEADERS{U"模块", U"目标", U"具体问题", U"核心依据",
                                                      U"优化方案"};
constexpr std::array<TextView, 3> PRIORITY_HEADERS{U"优先级", U"优化项", U"预期效果"};
constexpr std::array<TextView, 2> REVIEW_SUMMARY_HEADERS{U"维度", U"数据"};
constexpr std::array<TextView, 6> REVIEW_ISSUE_HEADERS{U"问题类型", U"风险等级",     U"影响范围",
                                                       U"评论依据", U"产品页面现状", U"优化方案"};
constexpr std::array<TextView, 4> OVERALL_REASON_HEADERS{U"问题维度", U"影响范围", U"具体分析",
                                                         U"建议方案"};

// Keyed by section and subsection. In ROW_START entries the expression is what gets published and
// the function beside it is its matcher, so change the two together; the mode text likewise goes
// with its Grouping value.
constexpr std::array<TableSchema, 11> TABLE_SCHEMAS{{
    {1, 2, TITLE_ISSUE_HEADERS, Grouping::ISSUE, "issue", {}, nullptr},
    {1, 4, TITLE_LOGIC_HEADERS, Grouping::FIXED, "fixed", {}, nullptr},
    {2, 2, BULLET_ISSUE_HEADERS, Grouping::ROW_START, "row_start",
     UR"(^(?:第\s*\d+\s*点|Bullet\s*#?\d+|缺失)$)", starts_bullet_row},
    {3, 2, IMAGE_ISSUE_HEADERS, Grouping::ROW_START, "row_start",
     UR"(^(?:图|图片|主图|Image)\s*#?\d+|^图\d+)", starts_image_row},
    {3, 3, IMAGE_PRIORITY_HEADERS, Grouping::PRIORITY, "priority", {}, nullptr},
    {4, 2, APLUS_ISSUE_HEADERS, Grouping::ROW_START, "row_start",
     UR"(^(?:模块|Module|[A-Za-z0-9+ ]+模块))", starts_module_row},
    {4, 3, PRIORITY_HEADERS, Grouping::PRIORITY, "priority", {}, nullptr},
    {5, 1, REVIEW_SUMMARY_HEADERS, Grouping::SUMMARY_PAIRS, "summary_pairs", {}, nullptr},
    {5, 2, REVIEW_ISSUE_HEADERS, Grouping::ISSUE, "issue", {}, nullptr},
    {5, 3, PRIORITY_HEADERS, Grouping::PRIORITY, "priority", {}, nullptr},
    {7, 2, OVERALL_REASON_HEADERS, Grouping::ISSUE, "issue", {}, nullptr},
}};

bool is_section(long long section) { return section >= 1 && section <= SECTION_COUNT; }

bool is_indent(char32_t c) { return c == U' ' || c == U'\t'; }

// A rule, three or more of one of "-*_" with spaces between them if any, or the underline that
// makes the line above it a heading, a run of "-" or "=" alone. "- -" is neither: it is a list
// item that holds a "-".
bool is_rule(TextView text) {
  // The text must not be empty, and callers trim its end, since a trailing space would count as a
  // space between marks.
  const char32_t mark = text.front();
  if (TextView(U"-*_=").find(mark) == TextView::npos) return false;
  std::size_t marks = 0;
  bool spaced = false;
  for (const char32_t c : text) {
    if (c == mark) {
      ++marks;
    } else if (is_indent(c)) {
      spaced = true;
    } else {
      return false;
    }
  }
  // "--" and "=" pass as underlines; "* * *" passes with three marks, while "**" has too few and
  // "= = =" is neither kind.
  const bool underline = (mark == U'-' || mark == U'=') && !spaced;
  return underline || (mark != U'=' && marks >= 3);
}

// The delimiter row that turns the line above it into a table's header.
bool is_table_delimiter(TextView text) {
  // Catches rows without a leading "|", such as "--|--", which a look at the first character would
  // miss. Both marks are required.
  return contains(text, U"|") && contains(text, U"-") && std::ranges::all_of(text, [](char32_t c) {
           return TextView(U"-:| \t").find(c) != TextView::npos;
         });
}

bool opens_structure(TextView text) {
  // The first character decides alone for these three, whatever follows it, so "#1" counts as well
  // as "# 1".
  return TextView(U"#<|").find(text.front()) != TextView::npos || text.starts_with(U"```") ||
         text.starts_with(U"~~~") || is_rule(text) || is_table_delimiter(text);
}

// The length of the quote or list mark that starts the text, with the white space after it: what
// follows is read as the start of a line again.
std::size_t container_mark(TextView text) {
  // Zero means that no mark starts the text. A ">" needs no space after it, but list marks do:
  // "10. x" gives 4, while "-x" and "10.x" give 0.
  std::size_t mark = 0;
  if (text.front() == U'>') {
    mark = 1;
  } else if (TextView(U"-*+").find(text.front()) != TextView::npos) {
    mark = 1;
    if (mark == text.size() || !is_indent(text[mark])) return 0;
  } else {
    while (mark < text.size() && mark < 9 && py::is_ascii_digit(text[mark])) ++mark;
    if (mark == 0 || mark == text.size() || (text[mark] != U'.' && text[mark] != U')')) return 0;
    // Steps past the "." or ")" and then requires white space, so a decimal such as "1.5" is not a
    // list mark.
    if (++mark == text.size() || !is_indent(text[mark])) return 0;
  }
  while (mark < text.size() && is_indent(text[mark])) ++mark;
  return mark;
}

// Where a backslash keeps the line from opening structure, if it would open any, also inside a
// quote or a list item.
std::optional<std::size_t> structure_at(TextView line) {
  // The result is an offset into `line`, indentation included. For "> - # x" the loop passes the
  // quote mark to 2 and the list mark to 4, where "#" opens a heading, so the answer is 4.
  std::size_t at = 0;
  while (at < line.size() && is_indent(line[at])) ++at;
  for (;;) {
    const TextView text = trim_end(line.substr(at));  // the report drops white space at line ends
    if (text.empty()) return std::nullopt;
    if (opens_structure(text)) return at;
    const std::size_t mark = container_mark(text);
    if (mark == 0) return std::nullopt;
    // `mark` is at least 1 here, so the loop moves forward each time and ends.
    at += mark;
  }
}

// The text with its lines escaped: the first only when `first_line`, each after a break always.
Text escaped_lines(TextView text, bool first_line) {
  Text written;
  written.reserve(text.size() + 1);
  bool escape = first_line;
  std::size_t start = 0;
  // Runs one step past the end so that the last line, which has no break after it, is written too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !py::is_line_break(text[i])) continue;
    const TextView line = text.substr(start, i - start);
    const auto at = escape ? structure_at(line) : std::nullopt;
    if (at) {
      ((written += line.substr(0, *at)) += U'\\') += line.substr(*at);
    } else {
      written += line;
    }
    if (i < text.size()) {
      written += text[i];
      // A "\r\n" pair is copied as a single break.
      if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') written += text[++i];
    }
    start = i + 1;
    // Whatever `first_line` said, a line after a break starts afresh in Markdown and must be
    // checked.
    escape = true;
  }
  return written;
}

}  // namespace

std::optional<TextView> section_title(long long section) {
  if (!is_section(section)) return std::nullopt;
  return SECTION_TITLES[section - 1];
}

std::optional<TextView> subsection_title(long long section, long long subsection) {
  // subsection_count gives 0 for an unknown section, so this one test also guards the index
  // section - 1. Numbers below 1 are refused before the cast, which would turn a negative one into
  // a huge count.
  if (subsection < 1 || static_cast<std::size_t>(subsection) > subsection_count(section)) {
    return std::nullopt;
  }
  return SUBSECTION_TITLES[section - 1][subsection - 1];
}

std::size_t subsection_count(long long section) {
  return is_section(section) ? SUBSECTION_TITLES[section - 1].size() : 0;
}

// The pointer leads into the constant table, so it stays valid and must not be freed; null means
// that the subsection has no table layout.
const TableSchema* table_schema(long long section, long long subsection) {
  const auto found = std::ranges::find_if(TABLE_SCHEMAS, [&](const TableSchema& schema) {
    return schema.section == section && schema.subsection == subsection;
  });
  return found == TABLE_SCHEMAS.end() ? nullptr : &*found;
}

std::span<const TableSchema> table_schemas() { return TABLE_SCHEMAS; }

// Without a title, number "8" gives "模块8".
Text title_or_fallback(std::optional<TextView> title, TextView number) {
  return title ? Text(*title) : Text(U"模块") + Text(number);
}

py::Dict published_section_titles() {
  py::Dict titles;
  for (int section = 1; section <= SECTION_COUNT; ++section) {
    titles.set(section, to_str(SECTION_TITLES[section - 1]));
  }
  return titles;
}

py::Dict published_subsection_titles() {
  py::Dict sections;
  for (int section = 1; section <= SECTION_COUNT; ++section) {
    py::Dict titles;
    const auto listed = SUBSECTION_TITLES[section - 1];
    // The keys count from 1, as the lookups do.
    for (std::size_t m = 0; m < listed.size(); ++m) titles.set(m + 1, to_str(listed[m]));
    sections.set(section, titles);
  }
  return sections;
}

py::Dict published_table_schemas() {
  py::Dict schemas;
  for (const TableSchema& schema : TABLE_SCHEMAS) {
    py::Dict entry{{"headers", py::List::from(schema.headers, to_str)}, {"mode", schema.mode}};
    // Other modes have no "row_start" key at all, so readers must allow for its absence.
    if (schema.grouping == Grouping::ROW_START) {
      entry.set("row_start", to_str(schema.row_start_pattern));
    }
    // The key is a pair, for example (2, 2) for the bullet issues.
    schemas.set(py::Tuple{schema.section, schema.subsection}, entry);
  }
  return schemas;
}

Text literal(Text text) {
  // Both tests are needed: structure_at looks at the start of the text alone, and a later line
  // could open structure too. "# note" comes back as "\# note".
  if (std::ranges::none_of(text, py::is_line_break) && !structure_at(text)) return text;  // most
  return escaped_lines(text, true);
}

Text one_line(TextView text) {
  // Text without a break is returned as it is, outer spaces included; trimming happens only when
  // lines are joined, so "a\n\n b" becomes "a b".
  if (std::ranges::none_of(text, py::is_line_break)) return Text(text);
  Text joined;
  for_each_line(text, [&](TextView line) {
    const TextView part = trim(line);
    if (part.empty()) return;
    if (!joined.empty()) joined += U' ';
    joined += part;
  });
  return joined;
}

// The title is written here, before anything else can be added. `expected_size` only reserves
// room, so a wrong estimate changes no output.
ReportText::ReportText(TextView asin, std::size_t expected_size) {
  joined_.reserve(expected_size);
  line({U"# ASIN ", one_line(asin), U" Listing 优化诊断报告"});
  empty_line();
}

void ReportText::line(std::initializer_list<TextView> parts) {
  // The break goes before each line but the first, so the buffer never ends in a break that no
  // line follows.
  if (!first_) joined_ += U'\n';
  first_ = false;
  const std::size_t from = joined_.size();
  for (const TextView part : parts) joined_ += part;
  const TextView added = TextView(joined_).substr(from);
  // Tests the joined parts, as a break may come from any of them. The first line is left unescaped
  // because its marks may be intended, such as "## "; lines after an inner break are escaped, so
  // "a\n# b" becomes "a\n\# b".
  if (std::ranges::any_of(added, py::is_line_break)) {
    // `added` is a view into joined_, so the escaped copy must be finished before joined_ is cut
    // back and written to.
    const Text escaped = escaped_lines(added, false);
    joined_.resize(from);
    joined_ += escaped;
  }
}

void ReportText::lines(const Lines& texts) {
  for (const Text& text : texts) line(text);
}

void ReportText::section_heading(TextView number, std::optional<TextView> title) {
  // one_line keeps a title with breaks inside its heading. Without a title the number is written
  // twice, as in "## 8. 模块8".
  line({U"## ", number, U". ", title ? one_line(*title) : U"模块", title ? U"" : number});
}

void ReportText::subsection_heading(TextView number, std::optional<TextView> title) {
  line({U"### ", number, U"、", title ? one_line(*title) : U"模块", title ? U"" : number});
}

void ReportText::separator() {
  // Without this blank line Markdown would take "---" as an underline and turn the paragraph above
  // it into a heading.
  empty_line();
  line(U"---");
  empty_line();
}

// Works on a copy, so the buffer stays as it was. Trailing blank lines are dropped before the
// final line feed is added.
Text ReportText::finish() const {
  Text report = without_raw_html(collapse_blank_lines(joined_));
  report += U'\n';
  return report;
}

// Shortens each run of blank lines to one and trims line ends: "a  \n\n\nb\n\n" becomes "a\n\nb".
// Text with nothing but blank lines becomes empty.
Text collapse_blank_lines(TextView text) {
  Text collapsed;
  collapsed.reserve(text.size() + 1);
  bool after_blank = false;
  std::size_t kept = 0;  // the length without the empty lines at the end
  bool first = true;
  for_each_line(text, [&](TextView raw) {
    const TextView line = trim_end(raw);
    if (line.empty() && after_blank) return;
    if (!first) collapsed += U'\n';
    first = false;
    collapsed += line;
    after_blank = line.empty();
    // A blank line is written before it is known whether text follows, so the length up to the
    // last line with text is noted and the result cut back to it.
    if (!after_blank) kept = collapsed.size();
  });
  collapsed.resize(kept);
  return collapsed;
}

}  // namespace kelvra::rufus
