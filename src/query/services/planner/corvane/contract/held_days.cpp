// The days of a window that a bound or a state is held on (连续3天, 一直, 有一天, 连续几天), taken
// as a row a day; and the conditions on figures that the question writes, less the days on end
// or the days that made the window or that a state held, which bound no figure.
#include "../text.h"
#include "builder.h"
#include "condition.h"
#include "every_day.h"
#include "grain.h"
#include "order.h"
#include "periods_compared.h"
#include "query_draft.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

// A rank on each member's count of days: the rows by day hold the days, not the count.
constexpr const char* COUNTED_DAYS_RANKED_ZH =
    "用户要求的是按每个“{0}”满足条件的天数排名（{1}）：查询模板无法按天数排序，本次按“{0}”逐日返回完整"
    "结果集，不按数值排序也不截取，回答须先按“{0}”分别数出满足条件的天数，再按天数{2}取所问的名次（天数相"
    "同的并列），不得按某一天的数值排名，不得在每个“{0}”内分别取名次，也不得当作 Top N 汇报。";

// 断货最久: the most days in the state, which a longest run on end may differ from.
constexpr const char* LONGEST_OUT_ZH =
    "原文「{}」按处于该状态的天数最多理解（不必连续）：如问的是连续最长的一段，回答须说明两者可能不同，"
    "并可从逐日的行中另行数出各自最长的连续天数。";

}  // namespace

std::vector<Condition> ContractBuilder::conditions_on_figures(const Question& question) const {
  std::vector<Condition> conditions = find_conditions(question.text, figure_spans(question));
  // 连续5天以上 counts the days on end, which bound no figure.
  const std::optional<EachDay> each_day = each_day_word(question.text);
  // 超过5天没出单 counts the days of a state.
  const std::optional<StateDays> state = days_of_state(question.text);
  // 本月销量不如上月的ASIN: each row set below its own figure of the period compared, which the
  // rows of both periods answer, as the reader of the periods tells.
  const std::optional<FaredWord> fared =
      scope_ && scope_->get("comparison").truthy() ? fared_word(question.text) : std::nullopt;
  std::erase_if(conditions, [&](const Condition& one) {
    return (fared && !one.on_a_number && one.span.start <= fared->written.start &&
            fared->written.start < one.span.end) ||
           (run_days_ && inside(one.span, *run_days_)) ||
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
  const planner::Text text = question.text.code_points();
  // 断货最久 ranks each member's days out, counted.
  if (!held && !fields_.dimensions.empty()) {
    const std::size_t after = planner::skip_blanks(text, state.end);
    for (const std::u32string_view longest : {U"最久", U"时间最长"}) {
      if (!planner::TextView(text).substr(after).starts_with(longest)) continue;
      held = DaysWord{{after, after + longest.size()}, DaysHeld::counted};
      figure_notes_.push_back(
          py::format(LONGEST_OUT_ZH, question.text.slice(state.start, after + longest.size())));
    }
  }
  // 断过货 says that it was out on some day of the window, whichever.
  if (!held && question.text.slice(state.start, state.end).contains(py::Str("过货")))
    held = DaysWord{state, DaysHeld::some, 1};
  // 断货天数超过7天 is 断货超过7天: its 天数 is no figure of its own.
  if (held && planner::TextView(text).substr(state.end).starts_with(U"天数"))
    drop_counted_terms({{state.end, state.end + 2}});
  // 每个ASIN有几天断货: each member's days in that state, counted.
  if (!held && !fields_.dimensions.empty()) {
    const Spans asked = threshold_days(question.text, state, state);
    if (const auto counted = counted_days(question.text, asked))
      held = DaysWord{*counted, DaysHeld::counted};
    if (held) extend(threshold_days_, asked);
    // 断货的天数 counts the days: 天数 is no figure of its own.
    if (held) drop_counted_terms(asked);
  }
  if (!take_days_held(question, std::move(held))) return false;
  read_every_day_sold(question, state.start);
  return true;
}

void ContractBuilder::read_every_day_sold(const Question& question, std::size_t bound) {
  if (!every_day_sold_.empty()) return;
  if (days_held_ && days_held_->held == DaysHeld::every) {
    every_day_sold_ = sold_every_day(question.text, *days_held_, bound);
    return;
  }
  // 每天都有出单吗？有几天销量低于50: the bound's days are its own, every day is asked apart.
  const auto each = each_day_word(question.text);
  if (!each || each->run != 0 || each->span.end > bound) return;
  every_day_sold_ = sold_every_day(question.text, DaysWord{each->span, DaysHeld::every}, bound);
  sold_apart_ = !every_day_sold_.empty();
}

void ContractBuilder::drop_counted_terms(const Spans& counts) {
  if (fields_.unnamed_terms.empty()) return;
  std::erase_if(fields_.unnamed_terms, [&](const Span& term) {
    return std::ranges::any_of(counts, [&](const Span& count) { return inside(term, count); });
  });
  if (fields_.unnamed_terms.empty()) {
    fields_.recommended_metrics.clear();
    fields_.figure_unnamed = fields_.figure_unnamed_beside_named = false;
  }
}

void ContractBuilder::rank_counted_days(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                                        const std::vector<py::Dict>& metrics) {
  OrderAndLimit& order = draft.order;
  if (!days_held_ || days_held_->held != DaysHeld::counted || dimensions.empty() || !draft.sorted ||
      !order.order_by.truthy())
    return;
  // 按SKU排 sorts by the member, which the count leaves as it is.
  const py::Object first = order.order_by.as<py::List>()[0];
  const py::Str field = text_of(first.get(py::Str("field")));
  if (std::ranges::none_of(metrics, [&](const py::Dict& metric) {
        return text_of(metric.get("field_name")) == field;
      }))
    return;
  const AskedRanks ranks = read_ranks(query_);
  const char* direction = first.get(py::Str("desc")).truthy() ? "从多到少" : "从少到多";
  const py::Str rank = ranks.place                      ? ranks.place->written
                       : !ranks.extreme_written.empty() ? ranks.extreme_written
                       : !ranks.written.empty()         ? ranks.written
                                                        : py::Str(direction);
  order.reason =
      py::format(COUNTED_DAYS_RANKED_ZH, labels_beside_days(dimensions), rank, direction);
  order.order_by = py::None;
  order.limit = py::None;
  order.place.reset();
  order.ranked_by = py::Str();
  order.figure_note = py::Str();
  draft.order_by = py::None;
}

}  // namespace kelvra::corvane
