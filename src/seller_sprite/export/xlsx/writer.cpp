#include "writer.h"

#include <array>
#include <span>

#include "cell_text.h"
#include "extra_sheets.h"
#include "links.h"
#include "number_formats.h"
#include "sheet_writer.h"
#include "tables.h"
#include "titles.h"

namespace kelvra::seller_sprite {
namespace {

constexpr const char* ORANGE = "FFE98A00";
constexpr const char* RED = "FFC00000";
constexpr const char* PALE_BLUE = "EAF2F8";
constexpr const char* WHITE = "FFFFFFFF";
constexpr double ABA_ROW_HEIGHT = 20;

struct HeaderLook {
  const char* fill;
  const char* font_name;  // null: openpyxl's default font, bold
  const char* font_color;
  bool centred;
};

HeaderLook header_look(Scenario scenario) {
  switch (scenario) {
    case Scenario::traffic_extend: return {RED, nullptr, WHITE, false};
    case Scenario::keyword_research:
    case Scenario::aba_research:
    case Scenario::association_traffic: return {ORANGE, "Calibri", nullptr, true};
    case Scenario::keyword_conversion_rate: return {ORANGE, "Calibri", WHITE, true};
    case Scenario::real_time_bidding: return {ORANGE, "宋体", WHITE, true};
    default: return {PALE_BLUE, nullptr, nullptr, false};
  }
}

py::Object optional_text(const char* text) { return text ? py::Object(text) : py::Object(); }

struct ColumnAlignment {
  const char* horizontal;
  std::array<std::size_t, 6> columns;  // ends at the first 0
};

// How ABA research aligns its data columns; any other column is aligned left.
constexpr ColumnAlignment ABA_ALIGNMENTS[] = {
    {"justify", {5, 6, 7, 14, 15}},
    {"right", {3, 4, 8, 10, 11, 12}},
    {"center", {9, 13}},
};

const char* aba_horizontal(std::size_t column) {
  for (const ColumnAlignment& alignment : ABA_ALIGNMENTS) {
    if (contains(alignment.columns, column)) return alignment.horizontal;
  }
  return "left";
}

std::span<const double> fixed_widths(Scenario scenario) {
  switch (scenario) {
    case Scenario::keyword_research: return KEYWORD_RESEARCH_COLUMN_WIDTHS;
    case Scenario::aba_research: return ABA_RESEARCH_COLUMN_WIDTHS;
    case Scenario::association_traffic: return ASSOCIATION_TRAFFIC_COLUMN_WIDTHS;
    case Scenario::traffic_extend: return TRAFFIC_EXTEND_COLUMN_WIDTHS;
    case Scenario::keyword_conversion_rate: return KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS;
    case Scenario::real_time_bidding: return REAL_TIME_BIDDING_COLUMN_WIDTHS;
    default: return {};
  }
}

// The styles a data cell of one column can take, by what its value is.
struct ColumnStyles {
  py::Object other;      // not a number
  py::Object formatted;  // a number, in a column with a format of its own
  py::Object whole;      // a whole number, in a column without one
  py::Object fraction;

  const py::Object& of(const py::Object& value) const {
    if (!is_number_cell(value)) return other;
    if (!formatted.is_none()) return formatted;
    return std::string_view(number_format_for_value(value)) == WHOLE_NUMBER_FORMAT ? whole
                                                                                   : fraction;
  }
};

class MainSheet {
 public:
  MainSheet(const Openpyxl& openpyxl, const ScenarioRows& rows, py::Object sheet)
      : openpyxl_(openpyxl), rows_(rows), writer_(openpyxl, std::move(sheet)) {}

  void write(const py::Object& record) {
    writer_.sheet().set_attr("title", sheet_title(record.attr("name")));
    write_header(record.attr("columns").as<py::List>());
    const std::vector<ColumnStyles> styles = column_styles(record.attr("number_formats"));
    std::int64_t sheet_row = 1;
    for (const py::Object& values : py::each(record.attr("rows"))) {
      ++sheet_row;
      py::List cells;
      std::size_t column = 0;
      for (const py::Object& value : py::each(values)) {
        cells.append(writer_.cell_styled_by(value, [&](const py::Object& held) {
          return column < styles.size() ? styles[column].of(held) : py::None;
        }));
        ++column;
      }
      writer_.append(cells);
      if (rows_.scenario == Scenario::association_traffic) {
        add_links(sheet_row, rows_.rows[static_cast<std::size_t>(sheet_row - 2)].as<py::Dict>());
      }
    }
    writer_.sheet().set_attr("freeze_panes", "A2");
    set_widths();
    if (rows_.scenario == Scenario::aba_research) finish_aba_research();
  }

 private:
  void write_header(const py::List& titles) {
    const HeaderLook look = header_look(rows_.scenario);
    const py::Object font = look.font_name
                                ? openpyxl_.Font(py::arg("name") = look.font_name,
                                                 py::arg("size") = 10, py::arg("bold") = false,
                                                 py::arg("color") = optional_text(look.font_color))
                                : openpyxl_.Font(py::arg("bold") = true,
                                                 py::arg("color") = optional_text(look.font_color));
    const py::Object fill =
        openpyxl_.PatternFill(py::arg("patternType") = "solid", py::arg("fgColor") = look.fill);
    const py::Object style = writer_.style("header", [&](const py::Object& cell) {
      cell.set_attr("font", font);
      cell.set_attr("fill", fill);
      if (look.centred) {
        cell.set_attr("alignment", openpyxl_.Alignment(py::arg("horizontal") = "center",
                                                       py::arg("vertical") = "center"));
      }
    });
    writer_.append(py::List::from(
        titles, [&](const py::Object& title) { return writer_.cell(title, style); }));
  }

  std::vector<ColumnStyles> column_styles(const py::Object& formats) {
    const bool aba = rows_.scenario == Scenario::aba_research;
    const py::Object aba_font = aba ? openpyxl_.Font(py::arg("name") = "等线", py::arg("size") = 10,
                                                     py::arg("bold") = false)
                                    : py::None;
    // A look is the ABA alignment, if any, with a number format, if any.
    const auto look = [&](std::size_t column, const std::optional<py::Str>& format) -> py::Object {
      if (!aba && !format) return py::None;
      const char* horizontal = aba ? aba_horizontal(column) : "";
      const py::Str name = py::format("{}|{}", horizontal, format.value_or(""));
      return writer_.style(name, [&](const py::Object& cell) {
        if (aba) {
          cell.set_attr("font", aba_font);
          cell.set_attr("alignment", openpyxl_.Alignment(py::arg("horizontal") = horizontal,
                                                         py::arg("vertical") = "center"));
        }
        if (format) cell.set_attr("number_format", *format);
      });
    };
    std::vector<ColumnStyles> styles;
    std::size_t column = 0;
    for (const py::Object& entry : py::each(formats)) {
      ++column;
      const std::optional<py::Str> format =
          entry.truthy() ? std::optional(entry.as<py::Str>()) : std::nullopt;
      styles.push_back({.other = look(column, std::nullopt),
                        .formatted = format ? look(column, format) : py::None,
                        .whole = look(column, py::Str(WHOLE_NUMBER_FORMAT)),
                        .fraction = look(column, py::Str(FRACTION_FORMAT))});
    }
    return styles;
  }

  void add_links(std::int64_t sheet_row, const py::Dict& row) const {
    if (const py::Object asin = row.get("asin"); asin.truthy()) {
      writer_.link(sheet_row, 1, amazon_product_url(asin, row));
    }
    if (const py::Object image = row.get("bigImageUrl").or_else(row.get("imageUrl"));
        image.truthy()) {
      writer_.link(sheet_row, 9, image.str());
    }
    if (const py::Object parent = row.get("parent"); parent.truthy()) {
      writer_.link(sheet_row, 10, amazon_product_url(parent, row));
    }
    const py::Str bestsellers = amazon_bestseller_url(row);
    if (row.get("bsrLabel").truthy() && !bestsellers.empty()) {
      writer_.link(sheet_row, 12, bestsellers);
    }
  }

  void set_widths() const {
    const std::span<const double> widths = fixed_widths(rows_.scenario);
    for (std::size_t position = 1; position <= rows_.columns.size(); ++position) {
      const py::Object& title = rows_.columns[position - 1].title;
      const double width = position <= widths.size()
                               ? widths[position - 1]
                               : static_cast<double>(column_width(title.text()));
      writer_.set_width(position, width);
    }
  }

  void finish_aba_research() const {
    const py::Object& sheet = writer_.sheet();
    const py::Object heights = sheet.attr("row_dimensions");
    const std::int64_t last_row = sheet.attr("max_row").to_int();
    for (std::int64_t row = 1; row <= last_row; ++row) {
      heights.item(row).set_attr("height", ABA_ROW_HEIGHT);
    }
    const py::Object font = openpyxl_.Font(py::arg("name") = "Calibri", py::arg("size") = 10,
                                           py::arg("bold") = false, py::arg("color") = WHITE);
    const std::int64_t last_column = sheet.attr("max_column").to_int();
    for (std::int64_t column = 1; column <= last_column; ++column) {
      sheet.call("cell", py::arg("row") = 1, py::arg("column") = column).set_attr("font", font);
    }
  }

  const Openpyxl& openpyxl_;
  const ScenarioRows& rows_;
  SheetWriter writer_;
};

// A sheet holds 1,048,576 rows, the header's included, and 16,384 columns; openpyxl would write
// more, and the workbook would lose them.
constexpr std::size_t MAX_ROWS = 1'048'576;
constexpr std::size_t MAX_COLUMNS = 16'384;

void refuse_what_a_sheet_cannot_hold(const py::Object& record) {
  const py::Object name = record.attr("name");
  if (const std::size_t columns = record.attr("columns").size(); columns > MAX_COLUMNS) {
    throw py::Error(py::ValueError, py::format("工作表 {} 有 {} 列，超过 XLSX 的上限 {} 列", name,
                                               columns, MAX_COLUMNS));
  }
  if (const std::size_t rows = record.attr("rows").size(); rows > MAX_ROWS - 1) {
    throw py::Error(
        py::ValueError,
        py::format("工作表 {} 有 {} 行数据，加上表头超过 XLSX 的上限 {} 行", name, rows, MAX_ROWS));
  }
}

}  // namespace

py::Object write_workbook(const ExportRequest& request, const py::Object& output_path) {
  const Openpyxl openpyxl = Openpyxl::load();
  py::Path(output_path.attr("parent")).make_directories();
  const py::Path target(output_path);

  const ScenarioRows rows(request);
  const py::List worksheets = rows.worksheets();
  for (const py::Object& record : worksheets) refuse_what_a_sheet_cannot_hold(record);
  const py::Object workbook = openpyxl.Workbook();
  MainSheet(openpyxl, rows, workbook.attr("active")).write(worksheets[0]);
  for (std::size_t index = 1; index < worksheets.size(); ++index) {
    const py::Object record = worksheets[index];
    const py::Object name = record.attr("name");
    if (name == py::Str(HIGH_FREQUENCY_SHEET)) {
      add_high_frequency_sheet(openpyxl, workbook, record,
                               rows.scenario == Scenario::traffic_extend);
    } else if (name == py::Str(ASIN_SHEET)) {
      add_asin_sheet(openpyxl, workbook, record);
    }
  }

  py::replace_atomically(target, [&](const py::Path& sibling) { workbook.call("save", sibling); });
  const py::Path saved = target.resolve();
  return ZevuvuDpriteExportResult(py::arg("path") = saved.str(), py::arg("filename") = saved.name(),
                                  py::arg("url") = saved.as_uri());
}

}  // namespace kelvra::seller_sprite
