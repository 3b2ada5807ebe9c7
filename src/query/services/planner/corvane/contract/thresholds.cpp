// A condition on a figure (销售额超过2万的ASIN, 销量低于300件的SKU, 可售库存为0的ASIN) has no place
// in a query template, yet the rows of the breakdown asked hold the answer: each row's figure
// meets the condition or does not. Those rows run, led by the ones nearest the bound's side, and
// the answer is told which to keep. Two conditions joined by 且 (可售超过500而且在途是0) are
// read off the same rows, and so are days (11月哪几天销量过150): a row a day.
#include "../text.h"
#include "average.h"
#include "bound_figures.h"
#include "bound_questions.h"
#include "breakdown.h"
#include "builder.h"
#include "condition.h"
#include "counted_days_reached.h"
#include "counted_rows.h"
#include "every_day.h"
#include "figure_sums.h"
#include "grain.h"
#include "joined_bounds.h"
#include "near_bounds.h"
#include "whole_period.h"

namespace kelvra::corvane {
namespace {

// What stands between a figure and its bound belongs to the condition when it is short: 环比下降 of
// 销售额环比下降超过10%, 占比 of 销售额占比低于10%.
constexpr std::size_t CONDITION_LEAD = 6;

// The English figure that a bound stands right before: sales of "over 1000 sales", units of "at
// least 5 units".
constexpr std::size_t ENGLISH_FIGURE_REACH = 24;  // the longest English name of a figure

std::optional<Bound> figure_after(const std::vector<py::Dict>& metrics, const Question& question,
                                  const Span& condition) {
  const planner::Text text = question.text.code_points();
  // 从0到100销量: a range led by 从 may stand before its figure too.
  if (condition.start >= text.size() ||
      (!py::is_ascii_lower(text[condition.start]) && text[condition.start] != U'从'))
    return std::nullopt;
  const std::size_t named = planner::skip_blanks(text, condition.end);
  const auto bound =
      bound_metric(metrics, question, named, std::min(text.size(), named + ENGLISH_FIGURE_REACH));
  if (!bound || bound->name.start != named) return std::nullopt;
  return bound;
}

// A bound written before its figure, told with what was written: more than 10（原文「more than 10
// sales」）.
py::Str written_before_figure(const Question& question, const py::Str& bound, const Bound& figure) {
  if (bound.starts_with(py::Str("从"))) {
    return py::format("{}（原文「{}{}」）", bound.rstrip(py::Str(" 的")), bound,
                      question.text.slice(figure.name.start, figure.name.end));
  }
  return py::format("{}（原文「{} {}」）", bound, bound,
                    question.text.slice(figure.name.start, figure.name.end));
}

// sales 0, units of 0: a zero after an English figure. A figure that no word names (超过10件, at
// the start of the question too) has an empty name, and so no English word.
bool english_zero(const planner::Text& text, const Bound& bound, const py::Str& condition) {
  return bound.name.end > bound.name.start && py::is_ascii_lower(text[bound.name.end - 1]) &&
         is_english_zero(condition);
}

// Two bounds with neither 且 nor 或 between them (大于1000，销量小于10 on two figures).
constexpr const char* EITHER_ZH =
    "与前一个条件之间没有读作须同时满足（如「且」）或满足其一即可（如「或」），本次无法确定怎样逐行判断";

// 超过3天, 3天以上: a span of time (在途超过3天), which bounds no figure the rows hold. The 一天 of
// 有一天为0 and 有哪一天是0 is a day of the window, and the 3天 of 连续3天为0 its days on end.
constexpr py::Regex SPAN_OF_TIME_RE{
    "(?<![有某何意任哪那0-9零〇一二两三四五六七八九十百千万])(?<!连续)(?<!连着)"
    "[0-9零〇一二两三四五六七八九十百千万]++\\s*+个?(?:天|日(?!元)|周|星期|月|季度|年|小时|分钟)"};

}  // namespace

py::Str total_threshold_disclosure_zh(const std::vector<Threshold>& thresholds, bool compared) {
  return py::format(
      "用户问的是整体数值是否满足条件（{}）：查询模板无法按指标数值比较，本次不拆分、只返回一行整体数值{}，"
      "回答须以该数值与条件比较后作答（是或否）并给出数值，不得只报数值而不作判断。",
      conditions_zh(thresholds), compared ? "（本期与对比期各一个数值，须分别比较）" : "");
}

// Only bounds by a number on metrics of the chosen dataset are answered so: one, or two that a row
// must both meet (joined by 且, not 或, which the answer cannot tell), over rows of a breakdown the
// question names or over days. A total has one row, and a bound by another period (超过上周) or on
// a figure the dataset lacks is asked about; so is a stock level bounded with no rows named
// (在途为0的), whose rows may be ASINs, SKUs or channels.
void ContractBuilder::read_threshold(const Question& question, std::vector<Condition> conditions) {
  // 销量超过100的天数超过一半吗: the second bound is on the count of the days that meet the first.
  // 销量超过100的天数有没有20天, 有没有10天销量超过50: the number of days is no condition of its
  // own.
  std::optional<Span> days_before;
  const auto reached = counted_days_reached(question.text, conditions);
  if (const auto on_count =
          reached ? std::optional(reached->bound) : day_count_bound(question.text, conditions)) {
    day_count_bound_ = on_count->bound;
    day_count_written_ = reached ? reached->written
                                 : question.text.slice(on_count->bound.start, on_count->bound.end);
    days_before = on_count->days_before;
    if (reached) words_beside_bounds_.push_back(on_count->bound);
    if (!reached || reached->second_read)
      conditions.erase(days_before ? conditions.begin() : conditions.end() - 1);
    if (days_before) drop_counted_days({*days_before});
  }
  // 可售库存不到50的有几个ASIN counts the rows that meet it, which no metric need carry, and so
  // does 有几个ASIN销量超过100, whose figure stands between the count and its bound (SKU数超过100
  // bounds the count itself). Where the condition is not read after all, it is asked about.
  Spans figures = conditions.empty() ? Spans{} : figure_spans(question);
  for (const planner::FigureHit& hit : question.figures) figures.push_back(hit.span);  // 卖了
  const CountBeside beside{question, fields_, conditions, figures};
  py::Str counted_apart;
  if (conditions.size() == 1 && !fields_.counts_alone.empty() &&
      std::ranges::all_of(fields_.counts_alone,
                          [&](const Span& count) { return counts_apart(beside, count); })) {
    const Span& count = fields_.counts_alone.front();
    counted_apart = as_typed(question.text, count);
  }
  if (!conditions.empty() && !fields_.counts_alone.empty() &&
      (!counted_apart.empty() || std::ranges::all_of(fields_.counts_alone, [&](const Span& count) {
        return counts_the_rows(beside, count);
      }))) {
    fields_.recommended_metrics.clear();
    fields_.figure_unnamed = fields_.figure_unnamed_beside_named = false;
  }
  // 销售额过2万的天数 counts the days that meet it: 天数 is no figure of the rows.
  if (!conditions.empty()) {
    Spans counts = threshold_counts(question.text, conditions.back().span);
    extend(counts, english_days(question.text, conditions.front().span));
    drop_counted_days(counts);
  }
  // Where a bound is left unread for a cause the question shows, the ask says that cause.
  const auto unread = [&](const Condition& condition, const char* why) {
    unread_bound_ = py::format("原文「{}」{}：确认条件所指，或去掉该条件后查询",
                               question.text.slice(condition.span.start, condition.span.end), why);
  };
  constexpr const char* THIRD_ZH = "是第三个数值条件，本次至多能逐行判断两个条件";
  if (conditions.size() > 3) return unread(conditions[2], THIRD_ZH);
  if (conditions.empty() || guidance_.empty() || !fields_.recommended_metrics.empty() ||
      !fields_.recommended_dimensions.empty())
    return;
  const auto by_no_number =
      std::ranges::find_if(conditions, [](const Condition& one) { return !one.on_a_number; });
  if (by_no_number != conditions.end())
    return unread(*by_no_number, "的界限未能读作一个具体数值（如占比、另一时期或平均值）");
  const planner::Text text = question.text.code_points();
  std::vector<Threshold> read;
  std::size_t from = 0;
  // Where the first bound's figures are written: a sum or a difference from its first figure
  // (每天可售+在途低于300), which the words of days before it stand by.
  std::optional<Span> first_named;
  for (const Condition& condition : conditions) {
    if (SPAN_OF_TIME_RE.search(question.text.slice(condition.span.start, condition.span.end)))
      return unread(condition, "说的是一段时间，不是所查的某个指标的数值");
    auto bound = bound_metric(fields_.metrics, question, from, condition.span.start);
    bool either = false;
    // more than 10 sales, at least 5 units: in English the figure may follow its bound.
    const std::optional<Bound> after =
        bound ? std::nullopt : figure_after(fields_.metrics, question, condition.span);
    if (after) bound = after;
    // 销售额超过100且超过10件: the pieces of the second bound are the units sold, not the first
    // bound's figure.
    // 销量不到1000块: money right after the units sold bounds the amount sold, as its note says.
    const bool on_amount = bound && !after && bounds_money_on_a_count(question, condition.span);
    const bool in_pieces = !bound || on_amount;
    if (in_pieces) bound = counted_in_pieces(fields_.metrics, question, condition.span);
    std::size_t lead = condition.span.start;
    if (!bound && !read.empty()) {
      // 销售额大于1000且小于5000: the second bound is on the same figure.
      lead = negated_from(text, read.back().span.end, condition.span.start);
      either = joins_either(text, read.back().span.end, lead);
      if (!either && !joins_both(text, read.back().span.end, lead) &&
          !only_blanks(text, read.back().span.end, lead))
        return unread(condition, EITHER_ZH);
      bound = Bound{read.back().metric, read.back().name};
    } else if (!bound) {
      return unread(condition, "没有说明是所查哪个指标的界限");
    } else if (!read.empty() && !after) {
      // 且日均销售额超过3000: the mean word of the second figure stands after the join.
      const std::size_t named = mean_word_from(text, read.back().span.end, bound->name.start);
      either = joins_either(text, read.back().span.end, named);
      // 高于1万低于3万元, 超过1万，低于3万元: a bound in money or pieces on the figure of the one
      // before it, with nothing between them, is its other end.
      const bool other_end = in_pieces &&
                             text_of(bound->metric.get("field_name")) ==
                                 text_of(read.back().metric.get("field_name")) &&
                             only_blanks(text, read.back().span.end, named);
      // 销量超过100，低于500元: two bounds of a row with only a comma between are both held.
      if (!either && !joins_both(text, read.back().span.end, named) && !other_end) {
        if (!only_blanks(text, read.back().span.end, named)) return unread(condition, EITHER_ZH);
        append_unique(figure_notes_, both_unjoined_zh(question.text, condition.span));
      }
    }
    const FigureSum* sum = after ? nullptr : bounded_sum(sums_, *bound, condition.span, text);
    const auto difference =
        after || sum ? std::nullopt
                     : bounded_difference(fields_.metrics, question, *bound, condition.span, text);
    if (difference) words_beside_bounds_.push_back(difference->words);
    std::vector<Bound> each = sum || difference || on_amount
                                  ? std::vector<Bound>{}
                                  : listed_figures(fields_.metrics, question, *bound);
    const auto each_word =
        each.empty() ? std::nullopt : says_each(text, bound->name.end, condition.span);
    // 销量或销售额超过100: a list joined by 或 keeps the rows where any of them meets the bound.
    const bool any_listed =
        !each.empty() && !each_word && conditions.size() == 1 && listed_by_either(text, each);
    if (!each.empty() && !each_word && !any_listed) {
      return unread(condition,
                    "跟在几个指标之后，可指其中每一项都满足，也可只指最后一项或它们之和");
    }
    if (each_word) words_beside_bounds_.push_back(*each_word);
    if (each.empty()) each.push_back(*bound);
    if (!first_named) {
      first_named = sum          ? Span{sum->span.start, bound->name.end}
                    : difference ? difference->words
                                 : each.front().name;
    }
    std::size_t start = lead;
    if (each.size() > 1) {
      // 都 stands between the list and the bound, and is told by the bound on each figure
    } else if (sum) {
      start = sum->span.end;
    } else if (!after && start - bound->name.end <= CONDITION_LEAD && bound->name.end > from) {
      start = bound->name.end;
    }
    while (start < condition.span.start && (text[start] == U'的' || py::is_space(text[start]))) {
      ++start;
    }
    std::size_t end = condition.span.end;
    while (end > start && py::is_space(text[end - 1])) --end;
    const py::Str bound_words = question.text.slice(condition.span.start, end);
    const py::Str quoted = question.text.slice(start, end);
    for (const Bound& figure : each) {
      if (any_listed) either = figure.name.start != each.front().name.start;
      read.push_back(
          {{start, end},
           after ? written_before_figure(question, quoted, *after)
           : english_zero(text, figure, bound_words)
               ? py::format("为0（原文「{}」）", question.text.slice(figure.name.start, end))
               : quoted,
           figure.metric,
           figure.name,
           keeps_the_low_rows(quoted, bound_words),
           {},
           sum          ? py::format("“{}”之和", summed_parts_zh(*sum))
           : difference ? py::format("“{}”减“{}”之差", label_of(difference->from.metric),
                                     label_of(figure.metric))
                        : py::Str(),
           either});
    }
    from = condition.span.end;
  }
  // 大于100小于200或者大于500: three bounds only as a range or one bound, on one figure.
  if (conditions.size() == 3 && !range_or_bound(read)) return unread(conditions[2], THIRD_ZH);
  if (!read.empty()) read.front().counted_apart = counted_apart;
  // 快超过1000了吗 asks how near the one total is; rows near it (近万的ASIN) are told how near
  // is read, where the bound is written.
  const auto near =
      std::ranges::find_if(read, [](const Threshold& one) { return asks_how_near(one.written); });
  // 日均销量超过100的ASIN bounds each row's mean, which the rows by day do not hold.
  TimeBreakdown breakdown =
      read_time_breakdown(question.text, {normalize(dataset_.get("display_name_zh"))},
                          question.negated, window_months_);
  if (window_is_one_period(scope_, breakdown)) breakdown.grain = Grain::none;  // 上月的月销量
  if (breakdown.average) return read_mean_bound(question, breakdown, std::move(read));
  // 上月平均可售库存低于100: a stock level averaged with no grain named is the mean of its days'.
  if (breakdown.grain == Grain::none &&
      std::ranges::all_of(read, [](const Threshold& one) { return is_snapshot(one.metric); })) {
    const Spans averaged = average_words(question.text, figure_spans(question));
    if (!averaged.empty()) {
      return read_mean_bound(question, TimeBreakdown{Grain::day, true, averaged.front()},
                             std::move(read));
    }
  }
  // 低于1.2w的日子 按渠道: the days are rows beside those of the breakdown named.
  threshold_days_ =
      threshold_days(question.text, read.back().span, first_named.value_or(read.front().name));
  if (days_before) threshold_days_.push_back(*days_before);
  // 最近7天可售一直低于100的ASIN: every day must meet it, and 有一天低于100 one day at least,
  // which only a row a day shows.
  const bool several_days = scope_ && text_of(scope_->get("start")) != text_of(scope_->get("end"));
  const std::optional<EachDay> each_day =
      several_days ? each_day_word(question.text) : std::nullopt;
  const std::int64_t days = several_days ? window_days(*scope_).value_or(0) : 1;
  std::size_t after = 0;
  for (const Threshold& one : read) {
    if (!several_days || days_held_) break;
    days_held_ = days_word(question.text, after, one.name.end, one.span.end, each_day, days);
    after = one.span.end;
  }
  // 每天销量超过100的ASIN, 连续几天销量超过100: every day, or the most days on end.
  if (!days_held_ && several_days)
    days_held_ = unworded_days(question.text, each_day, threshold_days_);
  // 每个ASIN有几天低于10: each member's days are counted.
  if (!days_held_ && several_days && !fields_.dimensions.empty()) {
    if (const auto counted = counted_days(question.text, threshold_days_))
      days_held_ = DaysWord{*counted, DaysHeld::counted};
  }
  if (!take_days_held(question, std::exchange(days_held_, std::nullopt))) return;
  if (several_days) read_every_day_sold(question, read.front().span.start);
  if (fields_.dimensions.empty()) {
    const bool by_day = breakdown.grain == Grain::day || !threshold_days_.empty();
    // 每周销量超过500的有几周: each period's total, which its days add up to, meets the bound.
    if (!by_day && !breakdown.average && breakdown.grain != Grain::none &&
        breakdown.grain != Grain::unspecified) {
      periods_bounded_ = breakdown.grain;
      read.front().yes_or_no = yes_or_no_words(question.text, read.back().span);  // 都超过1000吗
      thresholds_ = std::move(read);
      return;
    }
    // 上个月哪些周末销量超过100, 最近四个周末销量都过千吗: each period that the window names
    // totals its days, which meets the bound or not.
    if (!by_day && scope_ && !scope_->get("comparison").truthy() &&
        list_at(*scope_, "periods").size() > 1) {
      // 上个月哪些周末可售库存低于300: a stock level adds up over no days, so the bound holds
      // each day of those periods, which the rows by day give.
      const bool levels =
          std::ranges::all_of(read, [](const Threshold& one) { return is_snapshot(one.metric); });
      const bool sums =
          std::ranges::none_of(read, [](const Threshold& one) { return is_snapshot(one.metric); });
      if (levels || sums) {
        (levels ? named_period_levels_bounded_ : named_periods_bounded_) = true;
        read.front().yes_or_no = yes_or_no_words(question.text, read.back().span);
        thresholds_ = std::move(read);
        return;
      }
    }
    if (!by_day) {
      // 上个月销售额过千了吗: the one total row is compared with the bounds.
      Spans asked = yes_or_no_words(question.text, read.back().span);
      if (asked.empty() && near != read.end()) asked.push_back(near->span);
      if (!asked.empty()) {
        read.front().yes_or_no = std::move(asked);
        thresholds_ = std::move(read);
        read_level_present(question);
        return;
      }
      const bool levels =
          std::ranges::all_of(read, [](const Threshold& one) { return is_snapshot(one.metric); });
      // 上个月的周末在途库存有低于100的吗: the days of the kind are the rows, each its own level.
      if (levels && scope_ && !list_at(*scope_, "day_kinds").empty()) {
        thresholds_ = std::move(read);
        return;
      }
      if (levels) clarify("grain", rows_unnamed_zh(read));
      return;
    }
    if (threshold_days_.empty()) threshold_days_.push_back(breakdown.word);
    if (several_days && !days_held_ && !day_count_bound_ &&
        !counted_days(question.text, threshold_days_))
      days_whether_ = days_whether(question.text, read.back().span);
  }
  if (!threshold_days_.empty()) {
    // 天数 counts the days: no figure of its own.
    const Spans counts = threshold_counts(question.text, read.back().span);
    std::erase_if(fields_.unnamed_terms, [&](const Span& term) {
      return std::ranges::any_of(counts, [&](const Span& count) { return inside(term, count); });
    });
    if (fields_.unnamed_terms.empty()) fields_.figure_unnamed = false;
  }
  // 各SKU上月销量超过500吗: every SKU is answered, yes or no.
  if (read.size() == 1 && threshold_days_.empty() && !days_held_ && !fields_.dimensions.empty())
    read.front().each_whether = asks_each_row_whether(question.text, read.front().span);
  thresholds_ = std::move(read);
  read_level_present(question);
}

py::Str ContractBuilder::listable_fields_zh() const {
  py::List offered;
  for (const py::Object& record : list_at(dict_at(guidance_, "field_guidance"), "dimensions")) {
    if (!record.is<py::Dict>()) continue;
    const py::Str name = text_of(record.as<py::Dict>().get("field_name"));
    const bool date = std::ranges::any_of(date_fields_, [&](const py::Dict& field) {
      return text_of(field.get("field_name")) == name;
    });
    if (!date) offered.append(text_of(record.as<py::Dict>().get("verbose_name")));
  }
  return py::Str("、").join(deduplicate(offered));
}

// 用户要求的是满足条件的行（“在途库存”为0），但没有说明按什么逐行列出.
py::Str ContractBuilder::rows_unnamed_zh(const std::vector<Threshold>& read) const {
  return py::format(
      "用户要求的是满足条件（{}）的行，但没有说明按什么逐行列出，只查合计会答非所问：确认按哪个维度（{}）"
      "逐行列出",
      conditions_zh(read), listable_fields_zh());
}

}  // namespace kelvra::corvane
