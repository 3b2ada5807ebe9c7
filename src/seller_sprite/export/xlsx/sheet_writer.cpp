#include "sheet_writer.h"

#include "cell_text.h"

namespace kelvra::seller_sprite {
namespace {

constexpr py::Import ModuleNotFoundError{"builtins", "ModuleNotFoundError"};

}  // namespace

Openpyxl Openpyxl::load() {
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

py::Object SheetWriter::number_style(const py::Str& format) {
  return style("number " + format,
               [&](const py::Object& cell) { cell.set_attr("number_format", format); });
}

py::Object SheetWriter::cell(const py::Object& given, const py::Object& style) const {
  const py::Object value = workbook_value(given);
  const bool formula_like = could_read_as_formula(value);
  if (style.is_none() && !formula_like) return value;
  const py::Object cell =
      openpyxl_.Cell(sheet_, py::arg("value") = value, py::arg("style_array") = style);
  if (formula_like) cell.set_attr("data_type", "s");  // text, as it was given
  return cell;
}

void SheetWriter::append(const py::List& cells) const { sheet_.call("append", cells); }

void SheetWriter::set_width(std::size_t column, double width) const {
  const py::Object letter = openpyxl_.get_column_letter(column);
  sheet_.attr("column_dimensions").item(letter).set_attr("width", width);
}

void SheetWriter::link(std::int64_t row, std::int64_t column, const py::Str& target) const {
  const py::Object cell = sheet_.call("cell", py::arg("row") = row, py::arg("column") = column);
  cell.set_attr("hyperlink", workbook_text(target));
  cell.set_attr("style", "Hyperlink");
}

py::Str sheet_title(const py::Object& name) {
  return workbook_text(name.as<py::Str>()).or_text("seller-sprite");
}

}  // namespace kelvra::seller_sprite
