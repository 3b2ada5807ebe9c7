#include "tied_rows.h"

#include "extension/algorithm.h"
#include "row_names.h"

namespace kelvra::entry {

std::optional<py::Str> tie_at_limit_zh(const py::List& kept, const py::List& tied, bool whole,
                                       const py::Dict& query_template,
                                       const py::Dict& execution_ref) {
  if (kept.empty() || tied.empty()) return std::nullopt;
  // The places are counted from the first row: a page further on is no top N.
  if (const py::Object offset = query_template.get("offset");
      offset.truthy() && offset.to_int() > 0)
    return std::nullopt;
  const py::List orders = query_template.get("orderBy").list_or_empty();
  if (orders.empty() || !orders.item(0).is<py::Dict>()) return std::nullopt;
  const py::Object order = orders.item(0);
  const py::Object field = order.get("field");
  const py::Object last = kept.item(kept.size() - 1);
  if (!last.is<py::Dict>()) return std::nullopt;
  const py::Object value = last.get(field);
  // The places among the rows kept that hold the same value: 第 2、3 行.
  std::vector<py::Str> places;
  for (std::size_t at = 0; at < kept.size(); ++at) {
    const py::Object row = kept.item(at);
    if (row.is<py::Dict>() && row.get(field) == value) places.push_back(py::Int(at + 1).str());
  }
  const py::List dimensions = query_template.get("dimensions").list_or_empty();
  std::vector<py::Str> names;
  for (const py::Object& row : tied) {
    const py::Str name = row_name(row, dimensions);
    if (!name.empty()) append_unique(names, name);
  }
  const py::Str left_out =
      names.empty() ? py::Str() : py::format("（{}）", py::Str("、").join(py::List::from(names)));
  // Rows ranked from the lowest of a figure are the last places: 最低的3个 ties at the third from
  // the bottom. Sorted from the earliest day or from A, they are no lowest.
  bool figure = false;
  for (const py::Object& metric : query_template.get("metrics").list_or_empty())
    if (metric.is<py::Dict>() && row_key(metric) == field) figure = true;
  const bool lowest = figure && !order.get("desc").truthy();
  return py::format(
      "行数限制在并列处截断：所取{7} {0} 行中第 {1} 行的“{2}”为 {3}，限制之外还有{4} {5} 行也是 {3}"
      "{6}，与之并列而没有列出。作答时须说明{8}有并列，写出这些并列的行，不得说所列的行就是"
      "全部{9}。",
      kept.size(), py::Str("、").join(py::List::from(places)), field_label(execution_ref, field),
      value.str(), whole ? "" : "至少", tied.size(), left_out, lowest ? "最低的" : "前",
      lowest ? py::format("倒数第 {} 名", kept.size()) : py::format("第 {} 名", kept.size()),
      lowest ? py::format("最低的 {} 名", kept.size()) : py::format("前 {} 名", kept.size()));
}

}  // namespace kelvra::entry
