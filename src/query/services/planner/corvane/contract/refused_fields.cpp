#include "refused_fields.h"

#include "../text.h"
#include "breakdown.h"
#include "builder.h"
#include "extension/algorithm.h"
#include "field_breakdown.h"

namespace kelvra::corvane {
namespace {

// Everything of a text of `size` code points outside the sorted `spans`.
Spans outside(const Spans& spans, std::size_t size) {
  Spans rest;
  std::size_t from = 0;
  for (const Span& span : spans) {
    if (span.start > from) rest.push_back({from, span.start});
    from = std::max(from, span.end);
  }
  if (from < size) rest.push_back({from, size});
  return rest;
}

}  // namespace

RefusedFields refused_fields(const Question& question, const py::Dict& guidance,
                             const py::Dict& authorized_field_labels,
                             const std::vector<py::Str>& dataset_names,
                             const WindowMonths& months) {
  RefusedFields refused;
  if (question.refusals.empty()) return refused;
  // The refusals read as the rest of the question is: only they stand, and nothing refuses them.
  Question inside_refusals = question;
  inside_refusals.refusals.clear();
  inside_refusals.negated = outside(question.refusals, question.text.size());
  inside_refusals.bound.clear();
  for (const py::List& records : {list_at(dict_at(guidance, "field_guidance"), "dimensions"),
                                  list_at(authorized_field_labels, "dimensions")}) {
    for (const py::Object& record : records) {
      const py::Str label = record.is<py::Dict>() ? label_of(record) : py::Str();
      if (!label.empty() && label_is_named(inside_refusals, label))
        append_unique(refused.field_names, text_of(record.get("field_name")));
    }
  }
  const FieldBreakdowns words =
      read_field_breakdowns(inside_refusals, guidance, authorized_field_labels);
  for (const BreakdownField& field : words.dimensions)
    append_unique(refused.field_names, text_of(field.record.get("field_name")));
  refused.grain =
      read_time_breakdown(question.text, dataset_names, inside_refusals.negated, months).grain;
  return refused;
}

// Asked once the fields and the grain are read: the breakdowns kept are those asked for outside
// the refusals, so one that a refusal names too was asked for both ways.
void ContractBuilder::ask_for_refused_breakdowns(const Question& question) {
  if (guidance_.empty() || question.refusals.empty()) return;
  const RefusedFields refused = refused_fields(
      question, guidance_, labels_, {normalize(dataset_.get("display_name_zh"))}, window_months_);
  std::vector<py::Str> both;
  for (const py::Dict& record : fields_.dimensions) {
    if (contains(refused.field_names, text_of(record.get("field_name"))))
      append_unique(both, text_of(record.get("verbose_name")));
  }
  // 每月的销售额，不要按天 keeps months, 趋势，不要按天 a coarser grain, and 日均销售额，不要按天
  // 列出来 asks for no row a day: only the grain kept, or a split by time whatever its grain, is
  // refused both ways.
  const Grain kept = breakdown_.average ? Grain::none : breakdown_.grain;
  if (kept != Grain::none && (refused.grain == kept || refused.grain == Grain::unspecified))
    append_unique(both, py::Str("日期"));
  if (both.empty()) return;
  std::vector<py::Str> quoted;
  for (const py::Str& label : both) quoted.push_back(py::Str("「") + label + "」");
  const py::Str named = py::Str("、").join(quoted);
  clarify("grain", py::format("原文既要求按{}拆分，又说不要按{}拆分：确认是否按{}拆分", named,
                              named, named));
}

}  // namespace kelvra::corvane
