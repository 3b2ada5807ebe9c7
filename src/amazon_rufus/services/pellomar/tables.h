// Markdown tables: the writer that every table of the report goes through, and the grouping of a
// subsection's plain lines into the rows of its schema.
#pragma once

#include "structure.h"

namespace kelvra::rufus {

using Rows = std::vector<Row>;

// A header line, a delimiter line and one line per row; every row is fitted to the headers.
Lines markdown_table(std::span<const TextView> headers, const Rows& rows);
// Appends a cell, which stays on its line: trimmed, with backslashes and bars escaped and each line
// end (a line feed, a carriage return and a line feed, or any other that `str.splitlines` knows)
// written as "<br>", at most two in a row.
void append_markdown_cell(Text& line, TextView value);
Row fit_row(Row row, std::size_t width);  // surplus cells are joined into the last one
Row placeholder_row(std::size_t width);   // "无" and empty cells

// The schema's table of a subsection's lines, with the placeholder row when none is found.
Lines schema_table(const TableSchema& schema, Lines lines);

}  // namespace kelvra::rufus
