#include "tables.h"

#include <span>

#include "patterns.h"

namespace kelvra::rufus {
namespace {

// Lines that the rows take over: each is moved into its cell.
using OwnedLines = std::span<Text>;

Row taken(OwnedLines lines) {
  return Row(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

// The cell and a line, on two lines, trimmed as a whole.
void continue_cell(Text& cell, TextView line) {
  cell += U'\n';
  cell += line;
  trim_in_place(cell);
}

// Whether a line begins a new row rather than continuing the last cell of the one before.
bool looks_like_next_row_start(TextView line, std::size_t remaining_count, std::size_t width) {
  if (remaining_count < width) return false;
  const TextView text = trim(line);
  if (text.empty()) return false;
  if (TextView(U"-•*—–\"'（(:：").find(text.front()) != TextView::npos) return false;
  if (opens_table_row(text)) return true;
  if (text.size() >= 35) return false;
  return TextView(U"。.；;，,：:").find(text.back()) == TextView::npos;
}

// Rows of `width` lines. A short rest joins the last cell; when the last cell continues, so do the
// lines after a row that do not look like the start of the next one.
Rows fixed_rows(OwnedLines lines, std::size_t width, bool last_cell_continues) {
  Rows rows;
  std::size_t position = 0;
  while (position < lines.size()) {
    const OwnedLines rest = lines.subspan(position);
    if (rest.size() < width) {
      if (rows.empty()) {
        rows.push_back(fit_row(taken(rest), width));
      } else {
        Text& cell = rows.back().back();
        for (const Text& line : rest) (cell += U'\n') += line;
        trim_in_place(cell);
      }
      break;
    }
    Row row = taken(rest.first(width));
    position += width;
    while (last_cell_continues && position < lines.size() &&
           !looks_like_next_row_start(lines[position], lines.size() - position, width)) {
      continue_cell(row.back(), lines[position++]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// One row for each line that the schema's pattern marks and the lines up to the next such line.
Rows row_start_rows(OwnedLines lines, std::size_t width, bool (*row_start)(TextView)) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (row_start(lines[i])) starts.push_back(i);
  }
  if (starts.empty()) return fixed_rows(lines, width, true);
  Rows rows;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
    const OwnedLines chunk = lines.subspan(starts[k], end - starts[k]);
    const std::size_t leading = std::min(chunk.size(), width - 1);
    Row row = taken(chunk.first(leading));
    Text last;
    for (std::size_t i = leading; i < chunk.size(); ++i) {
      if (i > leading) last += U'\n';
      last += chunk[i];
    }
    trim_in_place(last);
    row.push_back(std::move(last));
    rows.push_back(fit_row(std::move(row), width));
  }
  return rows;
}

Rows summary_pairs(OwnedLines lines) {
  Rows rows;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    rows.push_back({std::move(lines[i]), i + 1 < lines.size() ? std::move(lines[i + 1]) : Text()});
  }
  return rows;
}

Rows schema_rows(const TableSchema& schema, OwnedLines lines) {
  const std::size_t width = schema.headers.size();
  switch (schema.grouping) {
    case Grouping::ROW_START: return row_start_rows(lines, width, schema.row_start);
    case Grouping::ISSUE: return fixed_rows(lines, width, true);
    case Grouping::SUMMARY_PAIRS: return summary_pairs(lines);
    case Grouping::PRIORITY:
    case Grouping::FIXED: break;
  }
  return fixed_rows(lines, width, false);
}

template <class Cells>
Text table_line(const Cells& cells) {
  Text line = U"| ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += U" | ";
    append_markdown_cell(line, cells[i]);
  }
  line += U" |";
  return line;
}

}  // namespace

void append_markdown_cell(Text& line, TextView value) {
  // Line ends are white space, so trimming before they become line feeds trims the same.
  const TextView text = trim(value);
  std::size_t feeds = 0;
  std::size_t plain_from = 0;  // the start of the characters that are written as they are
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U'\\' && c != U'|' && !py::is_line_break(c)) {
      feeds = 0;
      continue;
    }
    line += text.substr(plain_from, i - plain_from);
    plain_from = i + 1;
    if (c == U'\\') {
      line += U"\\\\";
      feeds = 0;
    } else if (c == U'|') {
      line += U"\\|";
      feeds = 0;
    } else {
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') plain_from = ++i + 1;
      if (++feeds <= 2) line += U"<br>";
    }
  }
  line += text.substr(plain_from);
}

Row fit_row(Row row, std::size_t width) {
  if (row.size() < width) {
    row.resize(width);
  } else if (row.size() > width) {
    Text last;
    for (std::size_t i = width - 1; i < row.size(); ++i) {
      if (i > width - 1) last += U'\n';
      last += row[i];
    }
    trim_in_place(last);
    row.resize(width - 1);
    row.push_back(std::move(last));
  }
  return row;
}

Row placeholder_row(std::size_t width) {
  Row row{U"无"};
  row.resize(width);
  return row;
}

Lines markdown_table(std::span<const TextView> headers, const Rows& rows) {
  Lines table;
  table.reserve(rows.size() + 2);
  table.push_back(table_line(headers));
  Text& delimiter = table.emplace_back(U"| ---");
  for (std::size_t i = 1; i < headers.size(); ++i) delimiter += U" | ---";
  delimiter += U" |";
  for (const Row& row : rows) {
    table.push_back(row.size() == headers.size() ? table_line(row)
                                                 : table_line(fit_row(row, headers.size())));
  }
  return table;
}

Lines schema_table(const TableSchema& schema, Lines lines) {
  Rows rows = schema_rows(schema, lines);
  if (rows.empty()) rows.push_back(placeholder_row(schema.headers.size()));
  return markdown_table(schema.headers, rows);
}

}  // namespace kelvra::rufus
