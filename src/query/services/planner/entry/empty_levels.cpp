/*
 * Builds one note from a finished result's rows. The plan is checked first, and one that does not
 * fit ends in None; then each row is scanned for metrics without a value, and the rows found are
 * joined into a single sentence.
 */
#include "empty_levels.h"

#include "row_names.h"
#include "snapshot_day.h"

namespace kelvra::entry {
namespace {

bool is_date(const py::Dict& execution_ref, const py::Object& field) {
  for (const py::Object& record : execution_ref.get("date_fields").list_or_empty())
    if (record.is<py::Dict>() && record.get("field_name") == field) return true;
  return false;
}

}  // namespace

std::optional<py::Str> empty_levels_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref) {
  if (rows.empty() || !levels_only(execution_ref)) return std::nullopt;
  const py::List dimensions = query_template.get("dimensions").list_or_empty();
  if (dimensions.empty()) return std::nullopt;
  // One date dimension, or one that is no dict, rules out the whole result, not just that column.
  for (const py::Object& dimension : dimensions)
    if (!dimension.is<py::Dict>() || is_date(execution_ref, dimension.get("field")))
      return std::nullopt;
  const py::List metrics = query_template.get("metrics").list_or_empty();
  std::vector<py::Str> named;
  for (const py::Object& row : rows) {
    if (!row.is<py::Dict>()) continue;
    std::vector<py::Str> empty;
    for (const py::Object& metric : metrics) {
      // Only None counts as empty: a level of 0 is a real figure and is never named.
      if (!metric.is<py::Dict>() || !row.get(row_key(metric)).is_none()) continue;
      empty.push_back(py::format("“{}”", field_label(execution_ref, metric.get("field"))));
    }
    if (empty.empty()) continue;
    const py::Str name = row_name(row, dimensions);
    const py::Str row_named = name.empty() ? py::Str("成员为空的一行") : py::format("“{}”", name);
    // A row 星禾-美国 with no 可售库存 adds “星禾-美国”的“可售库存”; further empty metrics of that row join the
    // same entry.
    named.push_back(py::format("{}的{}", row_named, py::Str("、").join(py::List::from(empty))));
  }
  if (named.empty()) return std::nullopt;
  // The pronoun follows the number of rows, not of metrics: one row with two empty levels is still
  // 它.
  const char* they = named.size() == 1 ? "它" : "它们";
  return py::format(
      "结果中{0}为空：{1}在快照日没有库存快照行，不是库存为 0。作答时须写明{1}在快照日没有快照数据，"
      "不得报为 0，也不得把{1}排进名次、算进合计或判断是否满足条件。",
      py::Str("、").join(py::List::from(named)), they);
}

}  // namespace kelvra::entry
