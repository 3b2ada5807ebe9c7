#include "values.h"

#include "extension/clock.h"

namespace kelvra::collection_storage {
namespace {

constexpr py::Import JSONEncoder{"json", "JSONEncoder"};
constexpr py::Import datetime{"datetime", "datetime"};

// One encoder for every row: `json.dumps` would build one per call.
py::Object encode_method() {
  static constinit py::Permanent encode;
  return encode.get([] {
    const py::Object encoder =
        JSONEncoder(py::arg("ensure_ascii") = false, py::arg("sort_keys") = true,
                    py::arg("separators") = py::Tuple{",", ":"}, py::arg("allow_nan") = false);
    return encoder.attr("encode");
  });
}

}  // namespace

py::Str json_dump(const py::Object& payload) { return encode_method()(payload).as<py::Str>(); }

py::Object mysql_datetime(const py::Object& value) {
  if (value.is_none()) return py::None;
  const auto text = value.try_as<py::Str>();
  if (!text) return datetime.call("fromisoformat", value);  // the parser's TypeError
  if (text->empty()) return py::None;

  const py::DateTime parsed = py::DateTime::parse(text->replace("Z", "+00:00"));
  if (parsed.is_naive()) return parsed;
  return parsed.in_zone(py::utc_zone()).with_zone(py::None);
}

py::Int last_row_id(const py::Object& cursor) {
  const py::Object id = cursor.attr("lastrowid", py::None);
  return id.truthy() ? py::Int::of(id) : py::Int(0);
}

}  // namespace kelvra::collection_storage
