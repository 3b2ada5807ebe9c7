// Members that sold nothing (昨天没出单的ASIN, 哪个部门一单没出, 零销量的国家) are the rows of
// the field asked whose units are at nothing, read off the rows as a threshold is. A member with
// no sales may have no row at all; so may one that sold least, and one below a bound, where the
// rows are kept to the low side. Those rows leave a note for the filter stage, which knows the
// members that the account sees and tells the answer which to set beside the rows.
#include "../../common/figure_names.h"
#include "../filters/absent_members.h"
#include "../text.h"
#include "builder.h"
#include "field_cues.h"
#include "order.h"

namespace kelvra::corvane {
namespace {

// A field or metric of the template, as the user reads it.
py::Str shown(const py::Dict& record) {
  const py::Str label = text_of(record.get("label_zh"));
  return label.empty() ? text_of(record.get("verbose_name")) : label;
}

// A figure that a member with no row holds at nothing: one summed over the rows. A stock level may
// stand at any height without a sale, and a formula (a rate, a mean per order) has no value at all
// where nothing sold.
bool summed(const py::Dict& metric) {
  return !is_snapshot(metric) && !metric.get("is_formula").truthy();
}

}  // namespace

void ContractBuilder::read_unsold(const Question& question) {
  if (!thresholds_.empty() || guidance_.empty()) return;
  const auto slow = std::ranges::find_if(question.figures, [](const planner::FigureHit& one) {
    return one.figure->note == planner::figure_names::SOLD_SLOWLY;
  });
  if (slow != question.figures.end()) {
    clarify_worded(
        "metric_condition_unsupported",
        py::format(
            "原文「{}」没有给出销量的界限：请确认按销量为 0（没出单）还是低于多少件筛选，或改为按"
            "销量从低到高列出各行。",
            question.text.slice(slow->span.start, slow->span.end)));
    return;
  }
  const auto hit = std::ranges::find_if(question.figures, [](const planner::FigureHit& one) {
    return one.figure->note == planner::figure_names::SOLD_NOTHING;
  });
  if (hit == question.figures.end()) return;
  const auto metric = std::ranges::find_if(fields_.metrics, [&](const py::Dict& record) {
    return hit->figure->names(label_of(record).code_points());
  });
  if (metric == fields_.metrics.end()) return;  // the figure asked is missing, and asked about
  const py::Str written = question.text.slice(hit->span.start, hit->span.end);
  Threshold nothing{hit->span, py::format("为0（原文「{}」）", written), *metric, hit->span, true};
  if (fields_.dimensions.empty()) {
    // A field word of two fields (SKU of 公司SKU and 渠道SKU) is asked about already.
    if (!ambiguous_labels_.empty()) return;
    // 昨天哪些没出单 asks for members that one total row cannot tell; 九部昨天没出单吗 asks
    // whether the total is nothing, which it can.
    nothing.yes_or_no = {hit->span};
    if (names_a_field(question.text) || asks_for_members(question.text)) {
      const py::Str message =
          py::Str("问的是「") + written +
          "」的成员，但本次查询没有按字段拆分，结果只有一行合计，答不了：请确认按哪个字段"
          "（如ASIN、公司SKU、部门）逐行查看销量。";
      // 九部和销售一部哪个没出单: the members named may give the rows, which only the filter
      // stage can tell once they are bound; it asks where they give none.
      if (!leaves_rows_to_members()) return clarify_worded("grain", message);
      pending_rows_ask_ = py::Dict{{"message", message}, {"confirmation", message}};
    }
  }
  thresholds_.push_back(std::move(nothing));
}

// The rows that a member with no row at all would belong among: those kept to the low side of
// every bound on a flow figure, and those ranked from the lowest (places counted from there too),
// by the fields of the members and in one period. Rows by several fields (没出单的渠道和国家) are
// combinations, which no list of members holds.
void ContractBuilder::note_absent_members(const std::vector<py::Dict>& dimensions,
                                          const std::vector<py::Dict>& metrics,
                                          const std::vector<Threshold>& told,
                                          const py::Object& order_by, const OrderAndLimit& order) {
  if (dimensions.empty() || day_rows(dimensions, date_fields_) != DayRows::none ||
      (scope_ && scope_->get("comparison").truthy()))
    return;
  py::List labels;
  for (const py::Dict& field : dimensions) labels.append(shown(field));
  py::Dict note{{"field", text_of(dimensions.front().get("field_name"))},
                {"label", dimensions.size() == 1 ? shown(dimensions.front())
                                                 : py::Str("和").join(labels) + "的组合"},
                {"several", dimensions.size() > 1}};
  if (!told.empty()) {
    const bool low = std::ranges::all_of(told, [](const Threshold& one) {
      return one.ascending && one.yes_or_no.empty() && summed(one.metric);
    });
    if (!low) return;
    note.set("kind", ABSENT_MEET);
    note.set("metric", shown(told.front().metric));
  } else {
    const std::optional<Place>& place = order.place;
    if (place && place->kind != Place::Kind::places) return;
    if (!order_by.is<py::List>() || order_by.as<py::List>().size() != 1) return;
    const py::Object first = order_by.as<py::List>()[0];
    if (first.get(py::Str("desc")).truthy()) return;
    const py::Str ordered = text_of(first.get(py::Str("field")));
    const auto metric = std::ranges::find_if(metrics, [&](const py::Dict& record) {
      return text_of(record.get("field_name")) == ordered;
    });
    if (metric == metrics.end() || !summed(*metric)) return;
    note.set("kind", place ? ABSENT_PLACE : ABSENT_BOTTOM);
    note.set("metric", shown(*metric));
    note.set("limit", order.limit);
    if (place) {
      // 倒数第二: its text reads the second of the first two rows, which no longer holds once
      // the members with no row come before them.
      note.set("first", place->first);
      note.set("last", place->last);
      note.set("replaces", order.reason);
    }
  }
  absent_members_ = std::move(note);
}

}  // namespace kelvra::corvane
