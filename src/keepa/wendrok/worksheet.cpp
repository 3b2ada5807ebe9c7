#include "worksheet.h"

#include "utilities.h"

namespace kelvra::keepa {

py::Tuple business_key_fields() {
  return py::Tuple::of(
      py::List::from(BUSINESS_KEY_FIELDS, [](const char* name) { return py::Object(name); }));
}

py::Object json_datasets_of(const py::Object& path) {
  const py::Object payload = read_json_object(path, py::arg("source_name") = SOURCE_NAME);
  const auto sheets = payload.get("sheets").try_as<py::Dict>();
  const py::Dict worksheet =
      sheets && !sheets->empty() ? v1_sheets_payload(*sheets) : v2_response_payload(payload);
  return json_datasets(worksheet, py::arg("source_name") = SOURCE_NAME,
                       py::arg("business_key_fields") = business_key_fields());
}

py::Dict v1_sheets_payload(const py::Dict& sheets) {
  const py::List ordered = sheets.values();
  for (const py::Object& sheet : ordered) {
    if (!sheet.is<py::Dict>()) refuse("Keepa sheets 条目必须是对象");
  }
  const py::Object main = ordered[0];
  return {{"sheet_name", main.get("name")},
          {"columns", main.get("columns")},
          {"rows", main.get("rows")},
          {"additional_sheets", ordered.slice(1, ordered.size())}};
}

py::Dict v2_response_payload(const py::Object& payload) {
  const auto response = payload.get("response").try_as<py::Dict>();
  if (!response) refuse("Keepa JSON 必须包含非空 sheets 或 response 对象");

  const py::Str field = scalar_row_field(*response);
  std::vector<py::Dict> objects;
  py::Dict seen_columns;  // an ordered set
  for (const py::Object& row : py::each(extract_rows(*response))) {
    const py::Dict object = row.try_as<py::Dict>().value_or(py::Dict{{field, row}});
    for (const py::Dict::Item& item : object) seen_columns.set_default(item.key, py::None);
    objects.push_back(object);
  }

  const py::List columns = seen_columns.keys();
  py::List rows;
  for (const py::Dict& object : objects) {
    rows.append(
        py::List::from(columns, [&](const py::Object& column) { return object.get(column); }));
  }
  const py::Object scenario = payload.get("scenario");
  const py::Str sheet_name = py::Str("Keepa ") + (scenario.truthy() ? scenario.str() : "response");
  return {{"sheet_name", sheet_name}, {"columns", columns}, {"rows", rows}};
}

py::Str scalar_row_field(const py::Object& response) {
  if (response.get("sellerIdList").is<py::List>()) return "sellerId";
  if (response.get("asinList").is<py::List>() || response.get("bestZevuvudList").is<py::Dict>()) {
    return "asin";
  }
  return "value";
}

}  // namespace kelvra::keepa
