#include "query_draft.h"

#include <algorithm>

#include "../../common/figure_names.h"
#include "../../common/figure_notes.h"
#include "../text.h"
#include "../visible_whole.h"
#include "builder.h"
#include "changes.h"
#include "days_held_disclosures.h"
#include "every_day.h"
#include "fields.h"
#include "grain.h"
#include "near_bounds.h"
#include "order.h"
#include "period_bounds.h"
#include "picked_places.h"
#include "place_changes.h"
#include "place_reasons.h"
#include "rank_figure.h"
#include "rank_groups.h"
#include "ranks.h"
#include "ratios.h"
#include "shares.h"
#include "total_beside_rank.h"

namespace kelvra::corvane {
namespace {

// The template's metric that a word of selling at all (有出单, 有卖) reads: the units sold, not a
// figure that a bound beside it names (有没有哪天销售额低于1000).
std::optional<py::Dict> sold_metric(const std::vector<py::Dict>& metrics) {
  const auto sold =
      std::ranges::find(planner::figure_names::FIGURES, planner::figure_names::SOLD_AT_ALL,
                        &planner::figure_names::FigureNames::note);
  for (const py::Dict& metric : metrics) {
    const planner::Text label = normalize(text_of(metric.get("label_zh"))).code_points();
    if (label == sold->label || (!sold->second_label.empty() && label == sold->second_label))
      return metric;
  }
  return std::nullopt;
}

}  // namespace

// The thresholds that the template's metrics bound, and what their rows are told.
void ContractBuilder::tell_thresholds(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics) {
  const OrderAndLimit& order = draft.order;
  const bool sorted = draft.sorted;
  const bool compared = draft.compared;
  py::Object& order_by = draft.order_by;
  // Each metric is told by the template's field, labelled as the user reads it.
  std::vector<Threshold> told;
  for (Threshold threshold : thresholds_) {
    const py::Str name = text_of(threshold.metric.get("field_name"));
    const auto metric = std::ranges::find_if(
        metrics, [&](const py::Dict& entry) { return text_of(entry.get("field_name")) == name; });
    if (metric == metrics.end()) continue;
    threshold.metric = *metric;
    // 不少于５００ is quoted as typed, where the bound is the words at its place.
    if (ledger_ &&
        ledger_->text().slice(threshold.span.start, threshold.span.end) == threshold.written)
      threshold.shown = ledger_->quoted(threshold.span);
    told.push_back(std::move(threshold));
  }
  const bool all_told = !thresholds_.empty() && told.size() == thresholds_.size();
  const std::optional<py::Dict> sold = sold_metric(metrics);
  // 比10月涨超20%, 环比下降超过一半: the bound is on the change that each row's two periods give.
  const bool bounds_change = compared && std::ranges::any_of(told, [](const Threshold& one) {
                               return bounds_a_change(one.written);
                             });
  if (all_told && (named_periods_bounded_ || named_period_levels_bounded_)) {
    threshold_disclosure_ = named_period_bound_disclosure_zh(
        conditions_zh(told), !told.front().yes_or_no.empty(), named_period_levels_bounded_);
  } else if (all_told && periods_bounded_ != Grain::none) {
    threshold_disclosure_ = period_bound_disclosure_zh(
        periods_bounded_, conditions_zh(told),
        std::ranges::all_of(told, [](const Threshold& one) { return is_snapshot(one.metric); }),
        scope_ && sunday_weeks(*scope_), !told.front().yes_or_no.empty());
  } else if (all_told && dimensions.empty() && !told.front().yes_or_no.empty()) {
    // 上个月销售额过千了吗: the one total row is compared with the bounds.
    threshold_disclosure_ =
        std::ranges::any_of(told, [](const Threshold& one) { return asks_how_near(one.written); })
            ? near_total_disclosure_zh(told, compared && !bounds_change)
            : total_threshold_disclosure_zh(told, compared && !bounds_change);
  } else if (all_told && sorted) {
    // The rows that meet the bounds come first, unless a rank or a sort asked sets the order.
    const Threshold& first = told.front();
    py::Str sorting;
    // Rows held to a bound on the days of the window are read member by member: each one's days
    // together. Days alone that one must meet come lowest first, as other rows kept to a bound do.
    if (!order_by.truthy() && days_held_ && !dimensions.empty() &&
        (days_held_->held == DaysHeld::every || days_held_->held == DaysHeld::longest ||
         dimensions.size() > 1)) {
      order_by =
          py::List{py::Dict{{"field", dimensions.back().get("field_name")}, {"desc", false}}};
    } else if (!order_by.truthy() && !compared && first.summed.empty()) {
      // 小于400且大于20: the rows between two ends of one figure come highest first, as those
      // over one bound do.
      const bool between = std::ranges::any_of(told, [&](const Threshold& other) {
        return !other.either && other.ascending != first.ascending && other.summed.empty() &&
               text_of(other.metric.get("field_name")) == text_of(first.metric.get("field_name"));
      });
      const bool ascending = first.ascending && !between;
      order_by = py::List{
          py::Dict{{"field", text_of(first.metric.get("field_name"))}, {"desc", !ascending}}};
      sorting = py::format("并按“{}”{}", text_of(first.metric.get("label_zh")),
                           ascending ? "升序" : "降序");
    }
    // 排第二 among them is their second row, not one of the first two of every row.
    const py::Str taken = order.place && order.place->kind == Place::Kind::places
                              ? place_rows_zh(*order.place)
                              : py::format("前 {} 行", order.limit);
    threshold_disclosure_ =
        kind_days_all_held_ ? kind_days_whether_zh(told, sorting)
        : kind_days_open_ ? kind_days_either_zh(told, sorting)
                          : threshold_disclosure_zh(told, dimensions, sorting, order.limit, taken);
    const bool low = std::ranges::all_of(told, [](const Threshold& one) {
      return one.ascending && one.yes_or_no.empty() && !is_snapshot(one.metric) &&
             !one.metric.get("is_formula").truthy();
    });
    if (days_held_ && scope_) {
      // 每天都有出单，有没有0销量的日子: every day is held to its sales, the bound asked of one
      // day.
      const bool sold_every_day = !every_day_sold_.empty() && !sold_apart_ && sold;
      const py::Str held = sold_every_day
                               ? py::format("“{}”大于 0（原文「{}」）",
                                            text_of(sold->get("label_zh")), every_day_sold_)
                               : conditions_zh(told);
      threshold_disclosure_ = days_held_disclosure_zh(
          *days_held_, held, labels_beside_days(dimensions), scope_->get("start"),
          scope_->get("end"),
          !fields_.metrics.empty() && std::ranges::all_of(fields_.metrics, is_snapshot),
          low && !sold_every_day);
      if (sold_every_day) threshold_disclosure_ += days_whether_zh(told, DaysAsked::one);
      if (const auto today = today_left_out_zh(*scope_)) threshold_disclosure_ += *today;
    } else if (low && scope_ && day_rows(dimensions, date_fields_) == DayRows::only) {
      // 有几天销量低于10件: a day with no row sold nothing, and is one of them; today, which is
      // not over, is none of them.
      threshold_disclosure_ += unsold_days_zh(scope_->get("start"), scope_->get("end"));
      if (const auto today = today_left_out_zh(*scope_)) threshold_disclosure_ += *today;
    }
  }
  if (days_whether_ && !days_held_ && !threshold_disclosure_.empty() && all_told &&
      day_rows(dimensions, date_fields_) == DayRows::only)
    threshold_disclosure_ += days_whether_zh(told, *days_whether_);
  if (sold_apart_ && sold && !threshold_disclosure_.empty() && all_told &&
      day_rows(dimensions, date_fields_) == DayRows::only)
    threshold_disclosure_ += every_day_sold_zh(*sold, every_day_sold_);
  // 上周是不是每天都有出单, 每天都有出单的ASIN: no bound but each day's sales above nothing, over
  // rows that no limit cuts.
  if (thresholds_.empty() && scope_ && metrics.size() == 1 && sold && !order.limit.truthy() &&
      text_of(scope_->get("start")) != text_of(scope_->get("end")) &&
      day_rows(dimensions, date_fields_) != DayRows::none) {
    if (const py::Str written = sold_on_every_day(normalize(query_)); !written.empty()) {
      const py::Str held =
          py::format("“{}”大于 0（原文「{}」）", text_of(sold->get("label_zh")), written);
      threshold_disclosure_ = days_held_disclosure_zh(
          DaysWord{{}, DaysHeld::every}, held, labels_beside_days(dimensions), scope_->get("start"),
          scope_->get("end"), false, false);
      if (const auto today = today_left_out_zh(*scope_)) threshold_disclosure_ += *today;
    }
  }
  // 天数超过一半吗: the days that meet the bound are counted, and the count bounded in turn.
  if (day_count_bound_ && !threshold_days_.empty() && !threshold_disclosure_.empty() && scope_) {
    threshold_disclosure_ +=
        day_count_bound_zh(day_count_written_, window_days(*scope_).value_or(0));
  }
  if (bounds_change && !threshold_disclosure_.empty())
    threshold_disclosure_ += change_bounds_zh(told, compared_later(*scope_));
  draft.all_told = all_told;
  draft.bounds_change = bounds_change;
  draft.told = std::move(told);
}

}  // namespace kelvra::corvane
