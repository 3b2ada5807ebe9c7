/*
 * Turns field names and row values into text, looking labels up in the execution reference and
 * values up by the key the template gives them.
 */
#include "row_names.h"

namespace kelvra::entry {

py::Str field_label(const py::Dict& execution_ref, const py::Object& field) {
  for (const char* kind : {"metrics", "dimensions"}) {
    for (const py::Object& record : execution_ref.get(kind).list_or_empty()) {
      if (record.is<py::Dict>() && record.get("field_name") == field) {
        const py::Str label = record.get("label_zh").text();
        // A match with an empty label does not end the search: a later record, or a dimension
        // after the metrics, may still supply one.
        if (!label.empty()) return label;
      }
    }
  }
  return field.text();
}

py::Object row_key(const py::Object& field) {
  return field.get("alias").truthy() ? field.get("alias") : field.get("field");
}

py::Str row_name(const py::Object& row, const py::List& dimensions) {
  std::vector<py::Str> values;
  for (const py::Object& dimension : dimensions) {
    if (!dimension.is<py::Dict>() || !row.is<py::Dict>()) continue;
    const py::Object value = row.get(row_key(dimension));
    // Only None is dropped, so a 0 still appears in the name.
    if (!value.is_none()) values.push_back(value.str());
  }
  return py::Str(" ").join(py::List::from(values));
}

}  // namespace kelvra::entry
