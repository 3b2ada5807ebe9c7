// The fields of the model contract: the ones the question names, or the ones offered for the
// user to confirm, shown by label to the user and by name to the query construction.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"
#include "field_breakdown.h"
#include "summed_fields.h"

namespace kelvra::corvane {

inline constexpr std::size_t MAX_RECOMMENDED_FIELDS = 3;

struct SelectedFields {
  std::vector<py::Dict> dimensions;  // named
  std::vector<py::Dict> metrics;     // named
  std::vector<py::Dict> recommended_dimensions;
  std::vector<py::Dict> recommended_metrics;
  // The question asks for a figure beside the named metrics that none of them carries, which
  // must be asked about even when every other metric is named already and nothing is offered.
  bool figure_unnamed_beside_named = false;
  // The question asks for a figure that no named field carries, with or without named metrics.
  bool figure_unnamed = false;
  // Where it reads the metric terms that no named field carries.
  planner::Spans unnamed_terms;
  // Where it counts a field's members (有几个ASIN) that no metric carries, when nothing else
  // asks for a figure unnamed: after a condition (低于50的有几个ASIN) that count is of the rows.
  planner::Spans counts_alone;
  // The breakdowns by a field that the question asks for; the dimensions they name are among the
  // named ones.
  FieldBreakdowns breakdowns;
  // The fields whose members the question adds up beside another's rows (各国家加起来…的ASIN),
  // which are no longer among the named dimensions.
  std::vector<SummedField> summed;
  std::optional<py::Str> one_summed_zh;   // what the answer is told where the one field is summed
  std::optional<py::Str> rows_summed_zh;  // and where a step of its own adds up all the rows
};

// `metric_terms` are where the question reads a metric term of the intent rules. A question that
// asks for a figure which no named field carries (冗余库存, alone or beside 可售库存) is offered
// the other metrics to choose from.
SelectedFields selected_fields(const py::Dict& guidance, const Question& question,
                               const py::Dict& authorized_field_labels,
                               const planner::Spans& metric_terms);

// A stock level (可售库存): a field read on one day's snapshot, never added up over days.
inline bool is_snapshot(const py::Dict& record) { return record.get("is_snapshot").truthy(); }

// The labels, without blanks or repeats.
py::List field_names(const std::vector<py::Dict>& fields);

// One record {field_name, label_zh, is_formula, is_snapshot[, aggregation_policy]} per distinct
// field name. Formula and snapshot fields always carry their aggregation policy.
std::vector<py::Dict> execution_fields(const std::vector<py::Dict>& fields);

}  // namespace kelvra::corvane
