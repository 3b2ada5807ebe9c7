/*
 * Adds one disclosure to the plan's contract when the template has metrics and dimensions, no
 * dimension is a date field and the execution's metrics are all snapshots. In every other case it
 * returns early and leaves the contract as it was. The execution is only read, so its template,
 * date fields and metrics must be in place before the call.
 */
#include "empty_levels.h"

#include "../text.h"
#include "extension/algorithm.h"
#include "lookup.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {
namespace {

bool is_date_field(const py::Dict& execution, const py::Str& field) {
  return std::ranges::any_of(list_at(execution, "date_fields"), [&](const py::Object& record) {
    return text_of(record.get("field_name")) == field;
  });
}

}  // namespace

void tell_empty_levels(Stage& stage) {
  const auto query = stage.execution.get("query_template").try_as<py::Dict>();
  if (!query) return;
  const py::List metrics = list_at(*query, "metrics");
  const py::List dimensions = list_at(*query, "dimensions");
  if (metrics.empty() || dimensions.empty()) return;
  // Rows by day hold a member's row only on the days it has a snapshot: none comes back empty.
  std::vector<py::Str> labels;
  for (const py::Object& dimension : dimensions) {
    const py::Str field = text_of(dimension.get("field"));
    if (is_date_field(stage.execution, field)) return;
    labels.push_back(field_label(stage.execution, field));
  }
  std::vector<py::Str> levels;
  for (const py::Object& metric : list_at(stage.execution, "metrics")) {
    // One metric that is not a snapshot drops the whole note, even beside others that are.
    if (!metric.get("is_snapshot").truthy()) return;
    append_unique(levels, py::format("“{}”", text_of(metric.get("label_zh"))));
  }
  // The guard above looked at the template's metrics; these labels come from the execution's own
  // list, which may still be empty.
  if (levels.empty()) return;
  // With one dimension the note can name its label (某个渠道); with two, a row is a pair of members,
  // so it speaks of 某一行.
  const bool one = labels.size() == 1;
  const py::Str which = one ? py::format("某个{}", labels.front()) : py::Str("某一行");
  const py::Str that = one ? py::format("该{}", labels.front()) : py::Str("该行");
  disclose(
      stage.contract,
      {py::format("库存取的是快照日当天的快照：结果中{0}的{2}为空（None、null 或空白）时，表示"
                  "{1}在快照日没有库存快照行，不是库存为 0（执行后会另加一条说明，点名这样的行）；"
                  "作答时须写明它在快照日没有快照数据，不得报为 0，也不得把它排进名次、"
                  "算进合计或判断是否满足条件。",
                  which, that, py::Str("、").join(py::List::from(levels)))});
}

}  // namespace kelvra::corvane
