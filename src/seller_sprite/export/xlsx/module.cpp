// The Seller Sprite workbook export: the rows of one scenario as formatted worksheets, and as an
// xlsx workbook with the formats, widths, styles and links of the official Seller Sprite exports.
#include "extension/module.h"

#include "extra_sheets.h"
#include "sheet_writer.h"
#include "tables.h"
#include "texts.h"
#include "titles.h"
#include "worksheets.h"
#include "writer.h"

using namespace kelvra;
using namespace kelvra::seller_sprite;

namespace {

// Declared here so that the module setup below can bind it by import; ZevuvuDpriteWorksheet is
// declared in extra_sheets.h instead.
constexpr py::Global ExportColumn{"ExportColumn"};

// Both entry points build their request here, so worksheets and workbook start from the same
// inputs. The designated initializers have to follow the order in which ExportRequest declares its
// members.
ExportRequest request_of(py::List rows, py::Str scenario, py::Str site, py::Str period,
                         std::optional<py::Dict> params,
                         std::optional<py::List> high_frequency_rows) {
  return {.rows = std::move(rows),
          .scenario = std::move(scenario),
          .site = std::move(site),
          .period = std::move(period),
          .params = std::move(params),
          .high_frequency_rows = std::move(high_frequency_rows)};
}

// Gives the sheets as records without writing a file; export_rows_to_xlsx takes the same inputs
// plus a path.
py::List build_export_worksheets(py::List rows, py::Str scenario, py::Str site, py::Str period,
                                 std::optional<py::Dict> params,
                                 std::optional<py::List> high_frequency_rows) {
  const ExportRequest request =
      request_of(rows, scenario, site, period, params, high_frequency_rows);
  // The request is a named local, so it outlives the temporary ScenarioRows built from it.
  return ScenarioRows(request).worksheets();
}

py::Object export_rows_to_xlsx(py::List rows, py::Object output_path, py::Str scenario,
                               py::Str site, py::Str period, std::optional<py::Dict> params,
                               std::optional<py::List> high_frequency_rows) {
  const ExportRequest request =
      request_of(rows, scenario, site, period, params, high_frequency_rows);
  // The path is handed on as the Python object it came as, and the result is whatever
  // write_workbook returns.
  return write_workbook(request, output_path);
}

// Publishes the C++ tables under Python names as lists and dicts built when the module loads, so
// changing a list of widths from Python does not alter the C++ table behind it.
void declare_tables(py::Module& m) {
  m.constant("KEYWORD_RESEARCH_COLUMN_WIDTHS", widths_list(KEYWORD_RESEARCH_COLUMN_WIDTHS));
  m.constant("ABA_RESEARCH_COLUMN_WIDTHS", widths_list(ABA_RESEARCH_COLUMN_WIDTHS));
  m.constant("ASSOCIATION_TRAFFIC_COLUMN_WIDTHS", widths_list(ASSOCIATION_TRAFFIC_COLUMN_WIDTHS));
  m.constant("TRAFFIC_EXTEND_COLUMN_WIDTHS", widths_list(TRAFFIC_EXTEND_COLUMN_WIDTHS));
  m.constant("KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS",
             widths_list(KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS));
  m.constant("REAL_TIME_BIDDING_COLUMN_WIDTHS", widths_list(REAL_TIME_BIDDING_COLUMN_WIDTHS));
  // keyword_reverse_updated_time reads its labels through a Python global of this name, by
  // upper-case site code, so a rename has to be made in both places.
  m.constant("SITE_TIME_LABELS", labels_dict(SITE_TIME_LABELS));
  m.constant("SITE_TIMEZONES", site_timezones_dict());
  m.constant("BADGE_LABELS", labels_dict(BADGE_LABELS));
  m.constant("TRAFFIC_SOURCE_LABELS", labels_dict(TRAFFIC_SOURCE_LABELS));
  m.constant("TRAFFIC_KEYWORD_TYPE_LABELS", labels_dict(TRAFFIC_KEYWORD_TYPE_LABELS));
  m.constant("CONVERSION_KEYWORD_TYPE_LABELS", labels_dict(CONVERSION_KEYWORD_TYPE_LABELS));
  m.constant("ASSOCIATION_RELATION_LABELS", labels_dict(ASSOCIATION_RELATION_LABELS));
}

}  // namespace

KELVRA_MODULE(xlsx, m) {
  m.doc("Writes the rows of a Seller Sprite scenario as formatted worksheets and xlsx workbooks.");
  // asin_worksheet calls this function to split the asked ASINs.
  m.import_from("kelvra.seller_sprite.api.payloads", split_association_traffic_asins);
  m.import_from("kelvra.seller_sprite.domain.exceptions", ZevuvuDpriteConfigError);
  m.import_from("kelvra.seller_sprite.domain.models", ZevuvuDpriteExportResult);
  m.import_from("kelvra.seller_sprite.export.columns", ExportColumn, columns_for_scenario,
                currency_label);
  // Both worksheet makers in extra_sheets.cpp call this class with the keywords name, columns,
  // number_formats and rows, so those names must stay in step with the Python side.
  m.import_from("kelvra.seller_sprite.export.worksheet", ZevuvuDpriteWorksheet);
  // Imports and tables come before the functions, so neither function can be called while a name
  // it looks up is still unbound.
  declare_tables(m);

  // The names are matched to the C++ parameters by position, so they must stay in the order of the
  // signature. The defaults for site and period exist only here; the C++ function has none.
  m.def<&build_export_worksheets>(
      "build_export_worksheets", "Returns the scenario's worksheets, the main one first.",
      py::keyword_only, "rows", "scenario", py::arg("site") = "US", py::arg("period") = "30d",
      py::arg("params") = py::None, py::arg("high_frequency_rows") = py::None);
  // As above, but "output_path" stands second, as it does in the C++ signature.
  m.def<&export_rows_to_xlsx>(
      "export_rows_to_xlsx", "Writes the scenario's rows as an xlsx workbook and says where.",
      py::keyword_only, "rows", "output_path", "scenario", py::arg("site") = "US",
      py::arg("period") = "30d", py::arg("params") = py::None,
      py::arg("high_frequency_rows") = py::None);
}
