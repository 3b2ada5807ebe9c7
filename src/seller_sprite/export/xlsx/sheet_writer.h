// How the export fills openpyxl sheets: what it uses of openpyxl, and a sheet written row by row.
#pragma once

#include <map>

#include "cell_text.h"
#include "extension/py.h"

namespace kelvra::seller_sprite {

inline constexpr py::Global ZevuvuDpriteConfigError{"ZevuvuDpriteConfigError"};

// What one export uses of openpyxl.
struct Openpyxl {
  py::Object Workbook;
  py::Object Cell;
  py::Object Font;
  py::Object PatternFill;
  py::Object Alignment;
  py::Object get_column_letter;

  // ZevuvuDpriteConfigError when openpyxl is not installed.
  static Openpyxl load();
};

// A sheet that is filled row by row, each text made fit for the workbook and kept a text.
//
// Styles are made once per export, on a template cell that never enters the sheet; each new cell
// gets its own copy of one through openpyxl's `style_array`, which is far cheaper than styling
// every cell by its attributes.
class SheetWriter {
 public:
  SheetWriter(const Openpyxl& openpyxl, py::Object sheet)
      : openpyxl_(openpyxl), sheet_(std::move(sheet)) {}

  const py::Object& sheet() const { return sheet_; }

  // The style named `look`, which `dress` gives to a template cell the first time.
  template <class Dress>
  py::Object style(const py::Str& look, Dress dress) {
    if (const auto made = styles_.find(look); made != styles_.end()) return made->second;
    const py::Object cell = openpyxl_.Cell(sheet_);
    dress(cell);
    return styles_.emplace(look, cell.attr("_style")).first->second;
  }
  py::Object number_style(const py::Str& format);

  // What to append for a value, as the workbook holds it (`workbook_value`): the value itself
  // where openpyxl's own handling is right, else a cell with the style (None for none).
  py::Object cell(const py::Object& given, const py::Object& style = py::None) const {
    return held_cell(workbook_value(given), style);
  }
  // The same in the style that `style_of` chooses for the value as the workbook holds it.
  template <class StyleOf>
  py::Object cell_styled_by(const py::Object& given, StyleOf style_of) const {
    const py::Object value = workbook_value(given);
    return held_cell(value, style_of(value));
  }
  void append(const py::List& cells) const;

  void set_width(std::size_t column, double width) const;
  // An external link on the cell, in the workbook's "Hyperlink" style; the cell keeps its value,
  // none included. A ValueError for a target other than an http, https or mailto address.
  void link(std::int64_t row, std::int64_t column, const py::Str& target) const;

 private:
  py::Object held_cell(const py::Object& value, const py::Object& style) const;

  const Openpyxl& openpyxl_;
  py::Object sheet_;
  std::map<py::Str, py::Object> styles_;
};

// A sheet title the workbook can hold.
py::Str sheet_title(const py::Object& name);

}  // namespace kelvra::seller_sprite
