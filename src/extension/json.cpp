#include "extension/json.h"

#include "extension/list.h"

namespace kelvra::json {
namespace {

constexpr py::Import dumps{"json", "dumps"};
constexpr py::Import loads{"json", "loads"};

}  // namespace

py::Str dump(const py::Object& value, const Style& style) {
  const py::Object separators = style.compact ? py::Tuple{",", ":"} : py::Object();
  return dumps(value, py::arg("ensure_ascii") = false, py::arg("separators") = separators,
               py::arg("indent") = style.indent, py::arg("sort_keys") = style.sort_keys)
      .as<py::Str>();
}

py::Object parse(const py::Object& text) { return loads(text); }

}  // namespace kelvra::json
