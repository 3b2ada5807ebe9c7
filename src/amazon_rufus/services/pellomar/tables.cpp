#include "tables.h"

#include <span>

#include "patterns.h"

namespace kelvra::rufus {
namespace {

using LineSpan = std::span<const Text>;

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
Rows fixed_rows(LineSpan lines, std::size_t width, bool last_cell_continues) {
  Rows rows;
  std::size_t position = 0;
  while (position < lines.size()) {
    const LineSpan rest = lines.subspan(position);
    if (rest.size() < width) {
      if (rows.empty()) {
        rows.push_back(fit_row(Row(rest.begin(), rest.end()), width));
      } else {
        Text& cell = rows.back().back();
        for (const Text& line : rest) (cell += U'\n') += line;
        trim_in_place(cell);
      }
      break;
    }
    Row row(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(width));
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
Rows row_start_rows(LineSpan lines, std::size_t width, bool (*row_start)(TextView)) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (row_start(lines[i])) starts.push_back(i);
  }
  if (starts.empty()) return fixed_rows(lines, width, true);
  Rows rows;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
    const LineSpan chunk = lines.subspan(starts[k], end - starts[k]);
    const std::size_t leading = std::min(chunk.size(), width - 1);
    Row row(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(leading));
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

Rows summary_pairs(LineSpan lines) {
  Rows rows;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    rows.push_back({lines[i], i + 1 < lines.size() ? lines[i + 1] : Text()});
  }
  return rows;
}

Rows schema_rows(const TableSchema& schema, const Lines& lines) {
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

void write_row(Text& line, const Row& cells) {
  line = U"| ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += U" | ";
    line += markdown_cell(cells[i]);
  }
  line += U" |";
}

}  // namespace

Text markdown_cell(TextView value) {
  Text flat;  // one line feed for every line end, at most two in a row
  std::size_t feeds = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char32_t c = value[i];
    if (c == U'\r') {
      if (i + 1 < value.size() && value[i + 1] == U'\n') ++i;
      c = U'\n';
    }
    feeds = c == U'\n' ? feeds + 1 : 0;
    if (feeds <= 2) flat += c;
  }
  Text cell;
  for (const char32_t c : trim(flat)) {
    if (c == U'\\') {
      cell += U"\\\\";
    } else if (c == U'|') {
      cell += U"\\|";
    } else if (c == U'\n') {
      cell += U"<br>";
    } else {
      cell += c;
    }
  }
  return cell;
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
  Row row(width);
  row.front() = U"无";
  return row;
}

Lines markdown_table(const Lines& headers, const Rows& rows) {
  Lines table(2 + rows.size());
  write_row(table[0], headers);
  table[1] = U"| ---";
  for (std::size_t i = 1; i < headers.size(); ++i) table[1] += U" | ---";
  table[1] += U" |";
  for (std::size_t i = 0; i < rows.size(); ++i)
    write_row(table[2 + i], fit_row(rows[i], headers.size()));
  return table;
}

Lines schema_table(const TableSchema& schema, const Lines& lines) {
  const Lines headers(schema.headers.begin(), schema.headers.end());
  Rows rows = schema_rows(schema, lines);
  if (rows.empty()) rows.push_back(placeholder_row(headers.size()));
  return markdown_table(headers, rows);
}

}  // namespace kelvra::rufus
