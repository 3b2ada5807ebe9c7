#include "writer.h"

#include <map>
#include <span>

#include "cell_text.h"
#include "extra_sheets.h"
#include "links.h"
#include "number_formats.h"
#include "tables.h"
#include "titles.h"

namespace kelvra::seller_sprite {
namespace {

constexpr py::Import ModuleNotFoundError{"builtins", "ModuleNotFoundError"};

constexpr const char* ORANGE = "FFE98A00";
constexpr const char* RED = "FFC00000";
constexpr const char* PALE_BLUE = "EAF2F8";
constexpr const char* WHITE = "FFFFFFFF";
constexpr double ABA_ROW_HEIGHT = 20;

// What one export uses of openpyxl.
struct Openpyxl {
  py::Object Workbook;
  py::Object Cell;
  py::Object Font;
  py::Object PatternFill;
  py::Object Alignment;
  py::Object get_column_letter;

  static Openpyxl load() {
    const auto loaded = py::caught(
        [] {
          const py::Object styles = py::import_module("openpyxl.styles");
          return Openpyxl{
              .Workbook = py::import_module("openpyxl").attr("Workbook"),
              .Cell = py::import_module("openpyxl.cell").attr("Cell"),
              .Font = styles.attr("Font"),
              .PatternFill = styles.attr("PatternFill"),
              .Alignment = styles.attr("Alignment"),
              .get_column_letter = py::import_module("openpyxl.utils").attr("get_column_letter")};
        },
        ModuleNotFoundError);
    if (!loaded.ok()) {
      throw py::Error(ZevuvuDpriteConfigError, "缺少 openpyxl 依赖，无法导出 XLSX")
          .caused_by(loaded.error());
    }
    return loaded.value();
  }
};

// A sheet that is filled row by row. Styles are made once per export, on a template cell that
// never enters the sheet, and each new cell gets its own copy of one.
class SheetWriter {
 public:
  SheetWriter(const Openpyxl& openpyxl, py::Object sheet)
      : openpyxl_(openpyxl), sheet_(std::move(sheet)) {}

  const py::Object& sheet() const { return sheet_; }

  template <class Dress>
  py::Object style(const py::Str& look, Dress dress) {
    if (const auto made = styles_.find(look); made != styles_.end()) return made->second;
    const py::Object cell = openpyxl_.Cell(sheet_);
    dress(cell);
    return styles_.emplace(look, cell.attr("_style")).first->second;
  }

  py::Object number_style(const py::Str& format) {
    return style("number " + format,
                 [&](const py::Object& cell) { cell.set_attr("number_format", format); });
  }

  // A value to append: as it is where openpyxl's own handling is right, else a cell.
  py::Object cell(const py::Object& given, const py::Object& style = py::None) const {
    const py::Object value = workbook_value(given);
    const bool formula_like = could_read_as_formula(value);
    if (style.is_none() && !formula_like) return value;
    const py::Object cell =
        openpyxl_.Cell(sheet_, py::arg("value") = value, py::arg("style_array") = style);
    if (formula_like) cell.set_attr("data_type", "s");  // text, as it was given
    return cell;
  }

  void append(const py::List& cells) const { sheet_.call("append", cells); }

  void set_width(std::size_t column, double width) const {
    const py::Object letter = openpyxl_.get_column_letter(column);
    sheet_.attr("column_dimensions").item(letter).set_attr("width", width);
  }

  void link(std::int64_t row, std::int64_t column, const py::Str& target) const {
    const py::Object cell = sheet_.call("cell", py::arg("row") = row, py::arg("column") = column);
    cell.set_attr("hyperlink", workbook_text(target));
    cell.set_attr("style", "Hyperlink");
  }

 private:
  const Openpyxl& openpyxl_;
  py::Object sheet_;
  std::map<py::Str, py::Object> styles_;
};

py::Str sheet_title(const py::Object& name) {
  return workbook_text(name.as<py::Str>()).or_text("seller-sprite");
}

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

// The horizontal alignment of an ABA research data column.
const char* aba_horizontal(std::size_t column) {
  switch (column) {
    case 5:
    case 6:
    case 7:
    case 14:
    case 15: return "justify";
    case 3:
    case 4:
    case 8:
    case 10:
    case 11:
    case 12: return "right";
    case 9:
    case 13: return "center";
    default: return "left";
  }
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
    if (!value.is_number()) return other;
    if (!formatted.is_none()) return formatted;
    return std::string_view(number_format_for_value(value)) == "#,##0" ? whole : fraction;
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
        const py::Object& style = column < styles.size() ? styles[column].of(value) : py::None;
        cells.append(writer_.cell(value, style));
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
                        .whole = look(column, py::Str("#,##0")),
                        .fraction = look(column, py::Str("#,##0.00"))});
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
    for (std::int64_t row = 1; row <= std::max<std::int64_t>(last_row, 1); ++row) {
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

void add_high_frequency_sheet(const Openpyxl& openpyxl, const py::Object& workbook,
                              const py::Object& record, bool traffic_extend_style) {
  SheetWriter writer =
      start_extra_sheet(openpyxl, workbook, record, record.attr("columns").as<py::List>());
  const py::Object formats = record.attr("number_formats");
  const std::array<py::Object, 2> column_formats{formats.item(1), formats.item(2)};
  for (const py::Object& values : py::each(record.attr("rows"))) {
    py::List cells{writer.cell(values.item(0))};
    for (std::size_t index = 1; index <= 2; ++index) {
      const py::Object value = values.item(index);
      const py::Object& entry = column_formats[index - 1];
      py::Object style;
      if (value.is_number()) {
        style = writer.number_style(entry.truthy() ? entry.as<py::Str>()
                                                   : py::Str(number_format_for_value(value)));
      }
      cells.append(writer.cell(value, style));
    }
    writer.append(cells);
  }
  const std::array<double, 3> widths = traffic_extend_style
                                           ? std::array<double, 3>{19, 18.6725663716814, 20}
                                           : std::array<double, 3>{24, 14, 14};
  for (std::size_t column = 1; column <= widths.size(); ++column) {
    writer.set_width(column, widths[column - 1]);
  }
}

void add_asin_sheet(const Openpyxl& openpyxl, const py::Object& workbook,
                    const py::Object& record) {
  const py::List header{record.attr("columns").item(0)};
  SheetWriter writer = start_extra_sheet(openpyxl, workbook, record, header);
  for (const py::Object& values : py::each(record.attr("rows"))) {
    writer.append(py::List{writer.cell(values.item(0))});
  }
  writer.set_width(1, 19);
}

}  // namespace

py::Object write_workbook(const ExportRequest& request, const py::Object& output_path) {
  const Openpyxl openpyxl = Openpyxl::load();
  py::Path(output_path.attr("parent")).make_directories();
  const py::Path target(output_path);

  const ScenarioRows rows(request);
  const py::List worksheets = rows.worksheets();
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
