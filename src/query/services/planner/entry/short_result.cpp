#include "short_result.h"

namespace kelvra::entry {
namespace {

// What one row is: the member of the one field the rows are by, as the user reads it.
py::Str row_label(const py::Dict& execution_ref) {
  const py::Object dimensions = execution_ref.get("dimensions");
  if (!dimensions.is<py::List>() || dimensions.as<py::List>().size() != 1) return "行";
  const py::Object field = dimensions.as<py::List>().item(0);
  if (!field.is<py::Dict>()) return "行";
  const py::Object label = field.get("label_zh");
  return label.is<py::Str>() && !label.as<py::Str>().empty() ? py::Str("个") + label.as<py::Str>()
                                                             : py::Str("行");
}

}  // namespace

std::optional<py::Str> short_result_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref,
                                       const std::optional<std::int64_t>& total) {
  const py::Object limit = query_template.get("limit");
  if (!limit.is_int() || rows.empty()) return std::nullopt;
  const std::int64_t asked = limit.to_int();
  const auto returned = static_cast<std::int64_t>(rows.size());
  if (returned >= asked || (total && *total > returned)) return std::nullopt;
  const py::Str label = row_label(execution_ref);
  return py::format(
      "本次取前 {0} 行，结果只有 {1} 行：在本次的时间和筛选范围内，当前账号可见的数据中有行的只有这 "
      "{1} {2}。回答须说明只有这 {1} {2}有数据，不得说成有所问的 {0} 个；所问的名次超出这些行的，须如"
      "实说明没有该名次，不得补足或推测。",
      asked, returned, label);
}

}  // namespace kelvra::entry
