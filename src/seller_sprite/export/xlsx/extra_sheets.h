// The sheets after the main one: word frequencies of the exported keywords, and the asked ASINs.
#pragma once

#include "extension/py.h"
#include "sheet_writer.h"

namespace kelvra::seller_sprite {

inline constexpr py::Global ZevuvuDpriteWorksheet{"ZevuvuDpriteWorksheet"};

inline constexpr const char* HIGH_FREQUENCY_SHEET = "Unique Words";
inline constexpr const char* ASIN_SHEET = "Asin";

// {"keyword", "frequency", "percentage"} per distinct word of the rows' "keywords", most frequent
// first, equal counts by the word.
py::List traffic_extend_word_frequency(const py::List& rows);

// Records from rows that hold the word, count and fraction under their English or Chinese keys.
py::Object high_frequency_worksheet(const py::List& rows,
                                    const std::optional<py::Str>& percentage_format);
py::Object asin_worksheet(const py::Object& asins_parameter);

// Write those records as new sheets after the others, with bold headers and their own widths.
void add_high_frequency_sheet(const Openpyxl& openpyxl, const py::Object& workbook,
                              const py::Object& record, bool traffic_extend_style);
void add_asin_sheet(const Openpyxl& openpyxl, const py::Object& workbook, const py::Object& record);

}  // namespace kelvra::seller_sprite
