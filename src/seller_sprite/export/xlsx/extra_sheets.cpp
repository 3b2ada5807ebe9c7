/*
 * Builds and writes the word frequency sheet and the ASIN sheet in two stages. The worksheet
 * functions gather name, columns, number formats and rows into a record; the add functions later
 * read those attributes back and write them through a SheetWriter. Word, count and share are
 * matched by position alone, so columns, formats, row cells and widths must keep the same order.
 */
#include "extra_sheets.h"

#include <map>

#include "number_formats.h"
#include "texts.h"
#include "titles.h"

namespace kelvra::seller_sprite {
namespace {

// Knows only lower-case ASCII letters and digits, so the text must be lowered before the search.
// "women's t-shirt 2-pack" gives three words, and a purely Chinese text gives none.
constexpr py::Regex WORD{R"([a-z0-9]+(?:['-][a-z0-9]+)*)"};

py::Object either(const py::Dict& row, const char* key, const char* other_key) {
  return row.get(key).or_else(row.get(other_key));
}

// A bold header row, then the record's rows from row 2.
SheetWriter start_extra_sheet(const Openpyxl& openpyxl, const py::Object& workbook,
                              const py::Object& record, const py::List& header) {
  SheetWriter writer(openpyxl, workbook.call("create_sheet", sheet_title(record.attr("name"))));
  const py::Object bold = writer.style("bold", [&](const py::Object& cell) {
    cell.set_attr("font", openpyxl.Font(py::arg("bold") = true));
  });
  writer.append(
      py::List::from(header, [&](const py::Object& title) { return writer.cell(title, bold); }));
  return writer;
}

}  // namespace

// Counts occurrences, not rows, and takes shares of all words found. "red shoe" and "red hat" hold
// four words: red comes first with 2 and 0.5, then hat and shoe with 1 and 0.25 each.
py::List traffic_extend_word_frequency(const py::List& rows) {
  std::map<py::Str, std::int64_t> counts;  // ordered by code point, as ties are
  std::int64_t total = 0;
  for (const py::Object& row : rows) {
    const py::Str text = keyed_row(row).get("keywords").text().lower();
    for (const py::Match& word : WORD.find_all(text)) {
      ++counts[word.text()];
      ++total;
    }
  }
  std::vector<std::pair<py::Str, std::int64_t>> ranked(counts.begin(), counts.end());
  // Stability keeps the map's alphabetical order among equal counts; a plain sort could shuffle
  // them.
  std::ranges::stable_sort(ranked, std::greater{}, &std::pair<py::Str, std::int64_t>::second);
  return py::List::from(ranked, [&](const auto& entry) {
    // The total cannot be zero here: this runs once per counted word, and each of them has raised
    // the total.
    const double share = static_cast<double>(entry.second) / static_cast<double>(total);
    return py::Dict{{"keyword", entry.first}, {"frequency", entry.second}, {"percentage", share}};
  });
}

// Accepts the rows that traffic_extend_word_frequency returns as well as rows with Chinese keys.
// Without a percentage format the third entry is None, and the format is chosen from each value
// when the sheet is written.
py::Object high_frequency_worksheet(const py::List& rows,
                                    const std::optional<py::Str>& percentage_format) {
  const py::List cells = py::List::from(rows, [](const py::Object& given) {
    const py::Dict row = keyed_row(given);
    const py::Object word = row.get("keyword").or_else(row.get("词语")).or_else(row.get("word"));
    return py::List{word, either(row, "frequency", "出现频次"),
                    either(row, "percentage", "百分比")};
  });
  return ZevuvuDpriteWorksheet(
      py::arg("name") = HIGH_FREQUENCY_SHEET,
      py::arg("columns") = py::List{"词语", "出现频次", "百分比"},
      py::arg("number_formats") = py::List{py::None, "#,##0", percentage_format},
      py::arg("rows") = cells);
}

py::Object asin_worksheet(const py::Object& asins_parameter) {
  py::List cells;
  for (const py::Object& asin : py::each(split_association_traffic_asins(asins_parameter))) {
    // Each ASIN gets a row of its own with a single cell, because add_asin_sheet reads the first
    // item of each row.
    cells.append(py::List{asin});
  }
  return ZevuvuDpriteWorksheet(py::arg("name") = ASIN_SHEET, py::arg("columns") = py::List{"ASIN"},
                               py::arg("number_formats") = py::List{py::None},
                               py::arg("rows") = cells);
}

void add_high_frequency_sheet(const Openpyxl& openpyxl, const py::Object& workbook,
                              const py::Object& record, bool traffic_extend_style) {
  SheetWriter writer =
      start_extra_sheet(openpyxl, workbook, record, record.attr("columns").as<py::List>());
  const py::Object formats = record.attr("number_formats");
  // Holds the formats of the count and share columns only, hence the `index - 1` in the loop
  // below; the word column needs none.
  const std::array<py::Object, 2> column_formats{formats.item(1), formats.item(2)};
  for (const py::Object& values : py::each(record.attr("rows"))) {
    py::List cells{writer.cell(values.item(0))};
    for (std::size_t index = 1; index <= 2; ++index) {
      const py::Object& entry = column_formats[index - 1];
      cells.append(writer.cell_styled_by(values.item(index), [&](const py::Object& value) {
        // Anything but a number gets no number style. The test also keeps number_format_for_value
        // from returning null below, where its result is made into a text.
        if (!is_number_cell(value)) return py::Object();
        return writer.number_style(entry.truthy() ? entry.as<py::Str>()
                                                  : py::Str(number_format_for_value(value)));
      }));
    }
    writer.append(cells);
  }
  const std::array<double, 3> widths = traffic_extend_style
                                           ? std::array<double, 3>{19, 18.6725663716814, 20}
                                           : std::array<double, 3>{24, 14, 14};
  // Sheet columns count from 1 and the array from 0, so the first width belongs to the word
  // column.
  for (std::size_t column = 1; column <= widths.size(); ++column) {
    writer.set_width(column, widths[column - 1]);
  }
}

void add_asin_sheet(const Openpyxl& openpyxl, const py::Object& workbook,
                    const py::Object& record) {
  // Takes the first column title alone, to match the one cell that each row writes.
  const py::List header{record.attr("columns").item(0)};
  SheetWriter writer = start_extra_sheet(openpyxl, workbook, record, header);
  for (const py::Object& values : py::each(record.attr("rows"))) {
    writer.append(py::List{writer.cell(values.item(0))});
  }
  writer.set_width(1, 19);
}

}  // namespace kelvra::seller_sprite
