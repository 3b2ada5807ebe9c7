// Members that sold nothing (昨天没出单的ASIN, 哪个部门一单没出, 零销量的国家) are the rows of
// the field asked whose units are at nothing, read off the rows as a threshold is; a member with
// no sales may have no row at all, which low_rows.cpp leaves a note of. 滞销 names no bound, and
// members asked for with no rows to list them by are asked about.
#include "../../common/figure_names.h"
#include "../text.h"
#include "builder.h"
#include "field_cues.h"

namespace kelvra::corvane {

namespace {

// 有销量的天数, 有几天出过单: the days that sold at all, counted off the rows by day. Those of each
// member (各ASIN有销量的天数) are rows by two fields, which stay asked.
const planner::FigureHit* days_sold_at_all(const Question& question) {
  for (const planner::FigureHit& hit : question.figures) {
    if (hit.figure->note == planner::figure_names::SOLD_AT_ALL &&
        !threshold_days(question.text, hit.span, hit.span).empty())
      return &hit;
  }
  return nullptr;
}

// The bound of the days that sold at all, on the units among `metrics`, where no rows by a
// field are asked; none otherwise.
std::optional<Threshold> days_sold_bound(const Question& question,
                                         const std::vector<py::Dict>& metrics) {
  const planner::FigureHit* hit = days_sold_at_all(question);
  if (!hit) return std::nullopt;
  const auto metric = std::ranges::find_if(metrics, [&](const py::Dict& record) {
    return hit->figure->names(label_of(record).code_points());
  });
  if (metric == metrics.end()) return std::nullopt;
  const py::Str written = question.text.slice(hit->span.start, hit->span.end);
  return Threshold{hit->span, py::format("大于0（原文「{}」）", written), *metric, hit->span,
                   false};
}

}  // namespace

void ContractBuilder::count_unsold_days(const Question& question) {
  const auto hit = std::ranges::find_if(question.figures, [](const planner::FigureHit& one) {
    return one.figure->note == planner::figure_names::SOLD_NOTHING;
  });
  // 没出单的天数占比 and 有销量的天数占比 ask a share of the days, which no count of the rows by
  // day gives, nor a member's share of the rows: 天数 stays asked.
  if (asks_a_share()) return;
  if (hit != question.figures.end())
    drop_counted_days(threshold_days(question.text, hit->span, hit->span));
  else if (const planner::FigureHit* sold = days_sold_at_all(question); sold && counts_days_sold())
    drop_counted_days(threshold_days(question.text, sold->span, sold->span));
}

bool ContractBuilder::asks_a_share() const {
  return !shares_.empty() || !open_shares_.empty() || figure_ratio_ || !share_disclosure_.empty();
}

bool ContractBuilder::counts_days_sold() const {
  return fields_.dimensions.empty() && !asks_a_share();
}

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
  if (hit == question.figures.end()) {
    // 有销量的天数: the days above nothing, a row a day.
    auto sold = counts_days_sold() ? days_sold_bound(question, fields_.metrics) : std::nullopt;
    if (!sold) return;
    threshold_days_ = threshold_days(question.text, sold->span, sold->span);
    thresholds_.push_back(std::move(*sold));
    return;
  }
  const auto metric = std::ranges::find_if(fields_.metrics, [&](const py::Dict& record) {
    return hit->figure->names(label_of(record).code_points());
  });
  if (metric == fields_.metrics.end()) return;  // the figure asked is missing, and asked about
  const py::Str written = question.text.slice(hit->span.start, hit->span.end);
  Threshold nothing{hit->span, py::format("为0（原文「{}」）", written), *metric, hit->span, true};
  // 有几天没出单, how many days had zero sales: the days that sold nothing, a row a day.
  if (fields_.dimensions.empty())
    threshold_days_ = threshold_days(question.text, hit->span, hit->span);
  // 连续3天没出单的ASIN, 一直没卖: the days it held on, a row a day.
  if (!hold_state_on_days(question, hit->span)) return;
  if (fields_.dimensions.empty() && threshold_days_.empty()) {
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

}  // namespace kelvra::corvane
