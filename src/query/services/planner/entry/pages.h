// The shapes of the backend's answers: where a page keeps its rows, its total and its currency.
// None of these raises for a shape it does not know; that shape has no rows, total or currency.
#pragma once

#include <limits>

#include "extension/py.h"

namespace kelvra::entry {

struct Page {
  py::List rows;                 // the mappings of the current page
  std::optional<py::Int> total;  // as the backend reported it, however large

  // The total for counting rows: a total beyond 64 bits compares with any row count and any
  // limit as the largest 64-bit number does.
  std::optional<std::int64_t> countable_total() const {
    if (!total) return std::nullopt;
    return total->clamp(std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max());
  }
};

Page extract_result_page(const py::Object& result);
std::optional<py::Str> extract_currency(const py::Object& response);
// Puts `rows` back into the list that extract_result_page took the rows from.
void write_result_rows(const py::Object& run_result, const py::List& rows);
// The first rows, with long texts cut to 80 characters and an ellipsis.
py::List compact_preview(const py::List& rows, std::int64_t preview_rows);
// The distinct non-empty values of one field of a simple query's answer; empty cells are skipped.
py::List extract_enum_values(const py::Object& result, const py::Str& field_name);

}  // namespace kelvra::entry
