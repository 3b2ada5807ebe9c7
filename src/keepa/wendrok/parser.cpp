#include "parser.h"

#include "utilities.h"
#include "worksheet.h"

namespace kelvra::keepa {
namespace {

constexpr const char* WORKBOOK_MIME_TYPE =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

enum class Form { json, workbook };

// The export's own "format", or else the file's suffix; a ".json" suffix beats the format.
Form form_of(const py::Object& files) {
  const py::Str suffix = files.attr("export_path").attr("suffix").as<py::Str>().lower();
  const py::Object named = files.attr("export").call("get", "format");
  const py::Str format = (named.truthy() ? named : py::Object(suffix.lstrip("."))).str().lower();

  if (format == "json" || suffix == ".json") return Form::json;
  if (format == "xls" || format == "xlsx" || suffix == ".xlsx") return Form::workbook;
  refuse(py::Str("不支持的 Keepa 导出格式：") + format);
}

py::Object datasets_of(const py::Object& files) {
  const py::Object path = files.attr("export_path");
  if (form_of(files) == Form::json) return json_datasets_of(path);
  return xlsx_datasets(path, py::arg("source_name") = SOURCE_NAME,
                       py::arg("business_key_fields") = business_key_fields());
}

}  // namespace

py::Object parse(const py::Object& parser, const py::Object& submission) {
  const py::Object source_system = submission.attr("source_system");
  if (!(source_system == parser.attr("source_system"))) {
    refuse(py::Str("Keepa Parser 不支持来源：") + source_system.str());
  }
  const py::Object files = load_result_files(submission, py::arg("source_name") = SOURCE_NAME);
  const py::Object datasets = datasets_of(files);
  const py::Object artifacts =
      standard_artifacts(files, py::arg("default_export_mime_type") = WORKBOOK_MIME_TYPE);
  return ParsedCollection(py::arg("submission") = submission,
                          py::arg("parser_version") = parser.attr("parser_version"),
                          py::arg("request_params") = files.attr("params"),
                          py::arg("artifacts") = artifacts, py::arg("datasets") = datasets);
}

}  // namespace kelvra::keepa
