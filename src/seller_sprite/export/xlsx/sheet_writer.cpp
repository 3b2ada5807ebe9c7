#include "sheet_writer.h"

#include "cell_text.h"

namespace kelvra::seller_sprite {
namespace {

constexpr py::Import ModuleNotFoundError{"builtins", "ModuleNotFoundError"};

// What a link may open: a web page or a mail. Scripts, files, inline data and network shares
// are refused.
constexpr const char* LINK_SCHEMES[] = {"http://", "https://", "mailto:"};

py::Str link_address(const py::Str& target) {
  const py::Str address = workbook_text(target);
  const py::Str head = address.head(8).lower();
  for (const char* scheme : LINK_SCHEMES) {
    if (head.starts_with(scheme)) return address;
  }
  throw py::Error(py::ValueError, "链接地址只能是 http、https 或 mailto 地址：" + address.repr());
}

// openpyxl names a value it cannot write by its repr, which a value nested past the
// interpreter's depth has none of: that is a ValueError too, as any other value it refuses.
template <class Write>
auto written(const py::Object& sheet, Write write) {
  auto outcome = py::caught(write, py::RecursionError);
  if (outcome.ok()) return outcome.value();
  throw py::Error(py::ValueError,
                  py::format("工作表 {} 的值嵌套过深，无法写入", sheet.attr("title")))
      .caused_by(outcome.error());
}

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

py::Object SheetWriter::held_cell(const py::Object& value, const py::Object& style) const {
  const bool formula_like = could_read_as_formula(value);
  if (style.is_none() && !formula_like) return value;
  const py::Object cell = written(sheet_, [&] {
    return openpyxl_.Cell(sheet_, py::arg("value") = value, py::arg("style_array") = style);
  });
  if (formula_like) cell.set_attr("data_type", "s");  // text, as it was given
  return cell;
}

void SheetWriter::append(const py::List& cells) const {
  written(sheet_, [&] { return sheet_.call("append", cells); });
}

void SheetWriter::set_width(std::size_t column, double width) const {
  const py::Object letter = openpyxl_.get_column_letter(column);
  sheet_.attr("column_dimensions").item(letter).set_attr("width", width);
}

void SheetWriter::link(std::int64_t row, std::int64_t column, const py::Str& target) const {
  const py::Str address = link_address(target);
  const py::Object cell = sheet_.call("cell", py::arg("row") = row, py::arg("column") = column);
  const bool empty = cell.attr("value").is_none();
  cell.set_attr("hyperlink", address);
  if (empty) cell.set_attr("value", py::None);  // openpyxl writes the address into an empty cell
  cell.set_attr("style", "Hyperlink");
}

py::Str sheet_title(const py::Object& name) {
  return workbook_text(name.as<py::Str>()).or_text("seller-sprite");
}

}  // namespace kelvra::seller_sprite
