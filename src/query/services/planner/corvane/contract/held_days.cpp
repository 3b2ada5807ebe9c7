// The days of a window that a bound or a state is held on (连续3天, 一直, 有一天, 连续几天), taken
// as a row a day; and the conditions on figures that the question writes, less the days on end
// or the days that made the window or that a state held, which bound no figure.
#include "../text.h"
#include "builder.h"
#include "condition.h"
#include "every_day.h"
#include "grain.h"

namespace kelvra::corvane {

std::vector<Condition> ContractBuilder::conditions_on_figures(const Question& question) const {
  std::vector<Condition> conditions = find_conditions(question.text, figure_spans(question));
  // 连续5天以上 counts the days on end, which bound no figure.
  const std::optional<EachDay> each_day = each_day_word(question.text);
  // 超过5天没出单 counts the days of a state.
  const std::optional<StateDays> state = days_of_state(question.text);
  std::erase_if(conditions, [&](const Condition& one) {
    return (run_days_ && inside(one.span, *run_days_)) ||
           (each_day && each_day->run != 0 && inside(one.span, each_day->span)) ||
           (state && inside(one.span, state->span));
  });
  return conditions;
}

bool ContractBuilder::take_days_held(const Question& question, std::optional<DaysWord> held) {
  if (held && held->held == DaysHeld::beyond) {
    // 最近3天有5天低于100: no row of the window can show it.
    clarify_worded(
        "metric_condition_unsupported",
        py::format(
            "原文「{}」的天数与所查时间窗（{} 至 {}）的天数对不上，无法逐日判断：请确认时间范围或天数。",
            question.text.slice(held->span.start, held->span.end), scope_->get("start"),
            scope_->get("end")));
    return false;
  }
  days_held_ = std::move(held);
  if (days_held_) threshold_days_.push_back(days_held_->span);
  if (days_held_ && days_held_->run_span.end > days_held_->run_span.start)
    threshold_days_.push_back(days_held_->run_span);
  return true;
}

bool ContractBuilder::hold_state_on_days(const Question& question, const Span& state) {
  if (state_over_window_ || !scope_ || text_of(scope_->get("start")) == text_of(scope_->get("end")))
    return true;
  const std::int64_t days = window_days(*scope_).value_or(0);
  std::optional<DaysWord> held = state_days(question.text, days);
  // 每个ASIN有几天断货: each member's days in that state, counted.
  if (!held && !fields_.dimensions.empty()) {
    const Spans asked = threshold_days(question.text, state, state);
    if (const auto counted = counted_days(question.text, asked))
      held = DaysWord{*counted, DaysHeld::counted};
    if (held) extend(threshold_days_, asked);
    // 断货的天数 counts the days: 天数 is no figure of its own.
    if (held && !fields_.unnamed_terms.empty()) {
      std::erase_if(fields_.unnamed_terms, [&](const Span& term) {
        return std::ranges::any_of(asked, [&](const Span& count) { return inside(term, count); });
      });
      if (fields_.unnamed_terms.empty()) {
        fields_.recommended_metrics.clear();
        fields_.figure_unnamed = fields_.figure_unnamed_beside_named = false;
      }
    }
  }
  return take_days_held(question, std::move(held));
}

}  // namespace kelvra::corvane
