// The Keepa source adapter of the collection storage: reads a finished Keepa task, exported as
// JSON sheets, a raw JSON API response or a workbook, into a parsed collection.
#include "extension/module.h"

#include "parser.h"
#include "worksheet.h"

using namespace kelvra;
using namespace kelvra::keepa;

namespace {

constexpr py::Import PlainObject{"builtins", "object"};

}  // namespace

KELVRA_MODULE(wendrok, m) {
  m.doc("Keepa collection parser of the shared collection storage.");
  m.constant("PARSER_VERSION", PARSER_VERSION);
  m.constant("_BUSINESS_KEY_FIELDS", business_key_fields());

  m.subclass("KeepaCollectionParser", "把 Keepa 采集任务结果解析为共享 Dataset。", PlainObject)
      .constant("source_system", SOURCE_SYSTEM)
      .constant("parser_version", PARSER_VERSION)
      .def<&parse>("parse", "Parses a finished Keepa task into a ParsedCollection.", "submission");

  m.def<&json_datasets_of>("_json_datasets", "The datasets of a JSON export file.", "path");
  m.def<&v1_sheets_payload>("_v1_sheets_payload", "The worksheet of a \"sheets\" object.",
                            "sheets");
  m.def<&v2_response_payload>("_v2_response_payload", "The worksheet of a raw Keepa response.",
                              "payload");
  m.def<&scalar_row_field>("_scalar_row_field", "The field of a response's scalar rows.",
                           "response");
}
