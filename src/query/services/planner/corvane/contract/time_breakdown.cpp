#include "../../common/rows.h"
#include "../services.h"
#include "../text.h"
#include "average.h"
#include "builder.h"
#include "changes.h"
#include "day_kinds.h"
#include "grain.h"
#include "half_months.h"
#include "level_days.h"
#include "named_days.h"
#include "period_base.h"
#include "period_bounds.h"
#include "ranks.h"
#include "several_rows.h"
#include "time_window.h"
#include "weekday_totals.h"
#include "whole_period.h"

namespace kelvra::corvane {
namespace {

constexpr const char* SOME_DAYS_MEAN_ZH =
    "所问的日均只算时间窗中的部分日期，整段合计折算不出这些日期的日均，按日期逐日返回的行又只能逐日比较，"
    "查询模板无法按这样的日均值排名或按数值条件筛选：请改为写明一段连续的起止日期，或改问这些日期的合计或日均。";

constexpr const char* COVERED_TOO_MANY_ZH =
    "所问的两期须按日期逐日返回，两期相隔太远，从较早一期的第一天到较晚一期的最后一天共 {} 天，超过一次"
    "查询可返回的 {} 行：请分别查询每一期，或改问两期各自的合计";

constexpr const char* PERIODS_PICKED_ZH =
    "所问的名次或比较（{}）是这些时段各自合计之间的：须先分别汇总，再比较各时段的合计，不得把单日的名次当作时段的"
    "名次汇报；各时段天数不同时须一并说明。";

// The rank as the question writes it: its word for one end with the rows it counts (最高，取 3 行
// of 最高的3天), its count, or, for a comparative (哪天多), the passage from its first rank word
// to its last.
py::Str rank_written(const Question& question, const AskedRanks& ranks) {
  if (!ranks.extreme_written.empty()) {
    if (ranks.count && *ranks.count > 1)
      return ranks.extreme_written + py::format("，取 {} 行", *ranks.count);
    return ranks.extreme_written;
  }
  if (!ranks.written.empty() || ranks.spans.empty()) return ranks.written;
  std::size_t start = ranks.spans.front().start, end = ranks.spans.front().end;
  for (const Span& span : ranks.spans) {
    start = std::min(start, span.start);
    end = std::max(end, span.end);
  }
  return question.text.slice(start, end);
}

// 上月每天的销量以及平均值: a grain and a mean word written apart may ask for the rows and their
// mean both, or for the mean alone (上月日销量平均多少); the answer is told of both.
constexpr const char* MEAN_AND_DAYS_ZH =
    "原文的「{0}」和「{1}」分开写，也可能每天的数值和日均都要：用户两者都要时，须逐日列出每天的数值，"
    "再给出日均；只问平均时只报日均。";
constexpr const char* MEAN_AND_PERIODS_ZH =
    "原文的「{0}」和「{1}」分开写，也可能每{2}的数值和平均值都要：用户两者都要时，须{3}相加逐{2}列出"
    "每{2}的数值，再给出平均值；只问平均时只报平均值。";

py::Str mean_and_rows_zh(const Question& question, const TimeBreakdown& breakdown,
                         const planner::Span& mean, bool sunday) {
  const py::Str grain_word = question.text.slice(breakdown.word.start, breakdown.word.end);
  const py::Str mean_word = question.text.slice(mean.start, mean.end);
  if (breakdown.grain == Grain::day) return py::format(MEAN_AND_DAYS_ZH, grain_word, mean_word);
  const GrainNames names = grain_names(breakdown.grain, sunday);
  return py::format(MEAN_AND_PERIODS_ZH, grain_word, mean_word, names.label, names.how);
}

// Whether the question asks which way a level went: 涨了吗, 比上周多了还是少了, 少了多少.
bool level_moved(const py::Str& normalized) {
  return !change_words(normalized).empty() || !more_or_less_words(normalized).empty();
}

}  // namespace

// 上月每天的销售额 is one row a day, never the month's total. A grain that the query template
// cannot group by (按周, 每个月, 趋势) or a mean over periods that it cannot take (周均, 月均) is
// answered by the rows of each day too, with what the answer must do to total them or divide; only
// a window with more days than one answer carries is asked about.
void ContractBuilder::apply_time_breakdown(const Question& question) {
  breakdown_ = read_time_breakdown(question.text, {normalize(dataset_.get("display_name_zh"))},
                                   question.negated, window_months_);
  // 上月日销量平均多少, 每天销量平均多少, 周销量平均是多少: a grain with a mean word apart from it
  // asks for the mean per day, week or month, which its rows alone would not say.
  std::optional<Span> mean_apart;
  if (breakdown_.grain != Grain::none && breakdown_.grain != Grain::unspecified &&
      !breakdown_.average) {
    const planner::Spans means = average_words(question.text, figure_spans(question));
    if (!means.empty()) mean_apart = means.front();
    breakdown_.average = mean_apart.has_value();
  }
  // 上月九部月销量超过1000吗, 上周美国站周销量: the one period that the window is has one total,
  // the row that answers, where no other period is compared.
  if (window_is_one_period(scope_, breakdown_)) breakdown_.grain = Grain::none;
  // 10月和11月哪个月多, 最近7天和之前7天比销量变化多少: the two periods compared answer it, not a
  // row per period.
  if (breakdown_.grain != Grain::none && !breakdown_.average && scope_ &&
      scope_->get("comparison").truthy() &&
      ((question.text.code_points()[breakdown_.word.start] == U'哪' &&
        compares_periods_of(*scope_, breakdown_.grain)) ||
       breakdown_.grain == Grain::unspecified))
    breakdown_.grain = Grain::none;
  // 近7天跟前7天比变化大不大: the two periods give the change, not a row per period.
  // 在途库存和上月底相比有啥变化 likewise: now and the day named are the two periods.
  if (breakdown_.grain == Grain::unspecified && scope_ &&
      (scope_->get("comparison").truthy() ||
       (is_text(scope_->get("resolution_source"), LATEST_SNAPSHOT_SOURCE) &&
        !list_at(*scope_, "periods").empty())))
    breakdown_.grain = Grain::none;
  // 销售额最高的那天, 最低的3天: a rank of days is a row a day.
  const AskedRanks ranks = read_ranks(question.text);
  if (breakdown_.grain == Grain::none && ranks.days) breakdown_.grain = Grain::day;
  // 上月销售额超过5000的日子: the days that meet a condition are a row a day.
  if (breakdown_.grain == Grain::none && !threshold_days_.empty()) breakdown_.grain = Grain::day;
  // Without a chosen dataset the plan asks for one already; its date fields decide later.
  if (guidance_.empty()) return;
  // 11月可售库存平均值: a stock level averaged over the window is the mean of its daily levels.
  // An average of any other figure that names no grain (上月平均销售额) is asked about.
  const bool stock = std::ranges::any_of(fields_.metrics, is_snapshot);
  // 上个月每个周末的平均销量, 10月周三的平均销量: the mean of those days' daily totals, each
  // period's or kind's count of days its divisor, as the answer is told.
  const bool days_named =
      scope_ && (!list_at(*scope_, "periods").empty() || !list_at(*scope_, "day_kinds").empty());
  if (breakdown_.grain == Grain::none && names_an_average(question.text, figure_spans(question))) {
    if (!stock && !days_named) {
      clarify("grain", "用户要求平均值但未说明按什么平均：确认按天平均（日均），或改为整段合计");
      return;
    }
    breakdown_ = {Grain::day, true};
  }
  // 10月上中下旬, 最近四个周末, 上个月月底那几天: periods or days that the window holds, shown
  // apart by its rows by day; a stock level compared over windows of several days likewise.
  if (breakdown_.grain == Grain::none && scope_ && stock) {
    if (auto covering = stock_periods_by_day(*scope_, level_moved(question.text))) {
      scope_ = month_edges_as_days(*covering);
    } else if (!list_at(*scope_, "periods").empty()) {
      scope_ = month_edges_as_days(*scope_);  // 上月底和上上月底: periods the parser named
    }
  }
  // 12月每周销售额环比, 11月每周 哪周涨得最猛: each week against the one before; 上个月哪天涨得最多
  // each day against the day before.
  const bool day_steps = step_by_day(question);
  if (!day_steps) step_by_period(question);
  // 上个月哪个渠道销量变化最大: rows by day would rank single days, not the change.
  if (breakdown_.grain == Grain::unspecified && !steps_ && !breakdown_.average &&
      ranks_a_change_within_one_period(question))
    return;
  // 本月和上月每周的销量: the rows by day of the window alone would total its weeks and leave the
  // compared period's out. A mean per week or month keeps the comparison, which gives it whole.
  if (breakdown_.grain != Grain::none && breakdown_.grain != Grain::day && !breakdown_.average &&
      scope_) {
    if (auto covering = compared_by_day(*scope_)) scope_ = std::move(covering);
  }
  py::List periods = scope_ ? list_at(*scope_, "periods") : py::List();
  const py::List kinds = scope_ ? list_at(*scope_, "day_kinds") : py::List();
  // 最近三天库存, 前天到今天的可售库存: each day's level of the few days named.
  const bool few_days = breakdown_.grain == Grain::none && stock && scope_ && !ranks.order_asked &&
                        thresholds_.empty() && names_a_few_days(*scope_, question.text);
  const bool each_day = scope_ && (scope_->get("each_day").truthy() || few_days);
  const bool days_apart =
      breakdown_.grain == Grain::none && (!periods.empty() || each_day || !kinds.empty());
  if (days_apart) breakdown_.grain = Grain::day;
  // 上个月哪半个月卖得好: the two halves of the month, off its rows by day.
  const std::optional<Span> halves =
      breakdown_.grain == Grain::none && scope_ && !scope_->get("comparison").truthy()
          ? which_half_month(question.text)
          : std::nullopt;
  if (halves) breakdown_.grain = Grain::day;
  // 上个月周几卖得最好, 一周里哪天最多: the weekdays, off the rows by day.
  const bool own_days = halves || !periods.empty() || !kinds.empty() || each_day;
  const std::optional<Span> weekdays = own_days ? std::nullopt : asked_weekdays(question);
  if (weekdays) breakdown_.grain = Grain::day;
  if (breakdown_.grain == Grain::none) return;
  // 截至12月20日每天的销量, 截至12月20日的平均库存: the days before that day are unsaid.
  if (ends_with_no_start()) return ask_for_start();
  if (date_fields_.empty()) {
    clarify("grain",
            "该数据集没有日期字段，无法按时间拆分或计算平均值：确认改为整体合计，或更换数据集");
    return;
  }
  const bool coarse = breakdown_.grain != Grain::day;
  // 上月月均销量最高的ASIN: rows by day would rank single days.
  if (coarse && breakdown_.average && ranks.order_asked && !ranks.days &&
      !fields_.dimensions.empty()) {
    clarify("grain",
            "查询模板无法按周、月、季度或年的平均值排名：确认改为按日均排名，或改为按整段合计排名");
    return;
  }
  // 最近四个周末的周均销量: a mean per week or month of the whole window would count the days
  // between the periods, and one of each period would stretch a weekend to a week.
  if (coarse && breakdown_.average && !periods.empty()) {
    clarify("grain", periods_average_zh(breakdown_.grain));
    return;
  }
  const auto days = scope_ ? window_days(*scope_) : std::nullopt;
  if ((coarse || days_apart) && days && *days > planner::MAX_ANSWER_ROWS) {
    clarify("grain", too_many_days_zh(breakdown_.grain, *days));
    return;
  }
  const py::Str date_field = date_fields_.front().at("field_name").as<py::Str>();
  const bool named = std::ranges::any_of(fields_.dimensions, [&](const py::Dict& record) {
    return text_of(record.get("field_name")) == date_field;
  });
  // 上月日均销量最高的ASIN: a row a day would rank single days. The mean of a stock level is of
  // its days' levels, which the rows by day give where the rank is one count from one end.
  // 日均销量高于平均的ASIN bounds each member's mean per day likewise: the middle is of the
  // members' rows, not of their days'.
  const bool middle = read_middle_bound(question.text).has_value();
  // 上月工作日日均销量超过20, 每个周末日均销量最高: the mean is of some days of the window alone,
  // which no total of the window gives, and rows by day would bound or rank single days.
  const bool some_days = !kinds.empty() || !periods.empty() || each_day;
  if (breakdown_.average && !named && some_days && (bound_on_mean_ || ranks.order_asked) &&
      !ranks.days && !fields_.dimensions.empty()) {
    clarify("grain", kinds.empty() ? SOME_DAYS_MEAN_ZH : DAY_KINDS_UNRANKED_ZH);
    return;
  }
  if (bound_on_mean_ && !named) return bound_daily_averages();
  if (breakdown_.average && !named && (ranks.order_asked || middle) && !ranks.days &&
      !fields_.dimensions.empty()) {
    if (stock && scope_ && !ranks.place && !ranks.several && !middle)
      return rank_mean_levels(ranks, date_fields_.front());
    rank_daily_averages(stock);
    return;
  }
  // 11月日均销量和10月比 reads each period's mean off its own days, which rows by day beside the
  // window's would cut short; two periods far apart set side by side for their totals
  // (今年国庆假期和去年国庆假期比，哪天最高) have no day of one beside a day of the other. Both
  // are covered by day, each period named.
  if (breakdown_.grain == Grain::day && scope_ &&
      (dict_at(*scope_, "comparison").get("totals_apart").truthy() ||
       (breakdown_.average && compared_outlasts_window(*scope_)))) {
    if (auto covering = compared_by_day(*scope_)) {
      if (const auto covered = window_days(*covering);
          covered && *covered > planner::MAX_ANSWER_ROWS) {
        clarify("grain", py::format(COVERED_TOO_MANY_ZH, *covered, planner::MAX_ANSWER_ROWS));
        return;
      }
      scope_ = std::move(covering);
      periods = list_at(*scope_, "periods");
    }
  }
  if (!named) {
    fields_.dimensions.insert(fields_.dimensions.begin(),
                              py::Dict{{"field_name", date_field},
                                       {"verbose_name", date_fields_.front().at("label_zh")}});
  }
  if (!scope_) return;
  if (day_steps) {
    breakdown_disclosure_ = day_steps_disclosure(question, stock);
    periods_ranked_ = true;
    rows_told_apart_ = true;
    return;
  }
  // 上个月哪半个月哪天销量最高, 哪周哪天最多: the period first, then its day; 哪周哪三天最高
  // reads its grain off 哪周 alone, and the days counted are still of the week picked.
  if (!halves && !weekdays && periods.empty() && kinds.empty() && !each_day &&
      (!coarse || ranks.days) && !breakdown_.average && thresholds_.empty() &&
      threshold_days_.empty() && pick_day_of_period(question, ranks, stock))
    return;
  // 12月哪两天卖得最拉胯: today, not over, would rank among the lowest.
  if (!halves && !weekdays && periods.empty() && kinds.empty() && !each_day && !coarse &&
      !breakdown_.average && fields_.dimensions.size() == 1 && thresholds_.empty() &&
      threshold_days_.empty())
    leave_today_out_of_lowest_days(ranks);
  if (weekdays && tell_weekdays(*weekdays, stock)) return;
  if (halves) {
    const std::optional<py::Str> told = half_months_disclosure_zh(*scope_, stock);
    if (!told) {
      clarify("grain", py::format(HALF_MONTHS_UNTOLD_ZH, scope_->get("start"), scope_->get("end")));
      return;
    }
    if (ledger_) ledger_->read(*halves);
    breakdown_disclosure_ = *told;
    periods_ranked_ = true;
    rows_told_apart_ = true;
    return;
  }
  // 上个月周末和工作日日均销售额: the days of each kind, apart. Rows by day and member ranked,
  // cut to a count or held to a bound would rank single days, and rows by week would add up the
  // days of every kind.
  // 上个月周末哪天销量最高, 周六和周日哪天多: single days of the kinds, ranked or compared, are
  // read off the rows by day, sorted and uncut, among the days of the kinds alone.
  const bool picks_days = !kinds.empty() && !days_apart && !coarse && !breakdown_.average &&
                          ranks.order_asked && !ranks.several && fields_.dimensions.size() == 1 &&
                          thresholds_.empty() && threshold_days_.empty();
  // 上个月周末销量超过100的日子: single days of the kinds held to a bound, each day apart; so
  // are they where the bound is asked of each day or of any one (周末每天销量都超过100吗,
  // 有没有哪天 超过100), and where a stock level's is asked of all (周末可售库存都低于300吗), of
  // one or all, unsaid (周末可售库存低于300吗), which the answer gives both ways, or of none
  // (周末可售库存低于 300: the days that meet it). A sale's with no day named (周末销量都超过20吗)
  // asks.
  const bool some_day = days_held_ && days_held_->held == DaysHeld::some;
  const bool every_day = days_held_ && days_held_->held == DaysHeld::every;
  const std::optional<KindDaysAsked> asked =
      !kinds.empty() ? kind_days_asked(question.text, thresholds_, some_day, every_day)
                     : std::nullopt;
  const bool all_held = asked == KindDaysAsked::every;
  const bool bounds_days = !kinds.empty() && (!days_apart || asked) && !coarse &&
                           !breakdown_.average && !ranks.order_asked &&
                           fields_.dimensions.size() == 1 &&
                           (!days_held_ || ((some_day || every_day) && asked)) &&
                           (!thresholds_.empty() || !threshold_days_.empty());
  if (bounds_days) {
    // The days of the kind are the rows, not every day of the window.
    days_held_.reset();
    kind_days_open_ = asked == KindDaysAsked::either;
    breakdown_disclosure_ = kind_days_open_ ? either_bounded_kind_days_zh(*scope_, kinds)
                                            : bounded_kind_days_zh(*scope_, kinds, stock, all_held);
    kind_days_all_held_ = all_held;
    rows_told_apart_ = true;
    return;
  }
  if (!kinds.empty() && !picks_days &&
      (coarse || !thresholds_.empty() || !threshold_days_.empty() ||
       (ranks.order_asked && (fields_.dimensions.size() > 1 || ranks.count)))) {
    clarify("grain", DAY_KINDS_UNRANKED_ZH);
    return;
  }
  if (picks_days) {
    breakdown_disclosure_ =
        picked_kind_days_zh(*scope_, kinds, stock, rank_written(question, ranks));
    rows_told_apart_ = true;
    return;
  }
  // 上个月每个周末销量前三的sku, 最近四个周末销量最高的一天: a limit on rows by day, or the first
  // row by day and member, ranks single days of the whole window.
  // 上个月每个周末哪个最高, 1号到15号 vs 16号到29号 哪半个月高: the periods themselves, each
  // one's total, are ranked or compared.
  const bool periods_picked = !periods.empty() && !coarse && !breakdown_.average &&
                              ranks.order_asked && !ranks.days && !ranks.several && !ranks.place &&
                              (!ranks.count || *ranks.count == 1) &&
                              fields_.dimensions.size() == 1 && thresholds_.empty();
  // 最近四个周末哪天销量最高, 上个月每个周末哪天最高: single days of the periods, picked among
  // them.
  if (!periods.empty() && !coarse && !breakdown_.average && ranks.days && ranks.extreme &&
      !ranks.several && !ranks.place && fields_.dimensions.size() == 1 && thresholds_.empty() &&
      threshold_days_.empty()) {
    breakdown_disclosure_ =
        days_in_periods_zh(*scope_, periods, stock, rank_written(question, ranks), question.text);
    rows_told_apart_ = true;
    return;
  }
  if (!periods.empty() && !coarse && ranks.order_asked && !periods_picked &&
      (fields_.dimensions.size() > 1 || ranks.count)) {
    clarify("grain", PERIODS_UNRANKED_ZH);
    return;
  }
  if (!kinds.empty()) {
    breakdown_disclosure_ = day_kinds_disclosure_zh(*scope_, kinds, stock, breakdown_.average);
  } else if (!periods.empty()) {
    breakdown_disclosure_ =
        periods_disclosure_zh(*scope_, periods, stock, breakdown_.average, periods_picked);
    // 上周和本周比: which is the base of the change; 上两个周末环比 sets no part against another.
    if (!periods_picked && dict_at(*scope_, "comparison").empty()) {
      if (const auto base = periods_base_zh(periods, question.text, stock))
        breakdown_disclosure_ += *base;
    }
    if (periods_picked) {
      breakdown_disclosure_ += py::format(PERIODS_PICKED_ZH, rank_written(question, ranks));
      if (!ranks.few.empty())
        breakdown_disclosure_ += several_periods_zh("时段", ranks.few, ranks.extreme_written);
      periods_ranked_ = true;
      rows_told_apart_ = true;
    }
    // 最近四个周末每周的销量: the days of the periods alone, totalled by the grain.
    if (coarse) {
      breakdown_disclosure_ += period_rows_disclosure_zh(breakdown_.grain, *scope_, stock);
      periods_ranked_ = breakdown_.grain != Grain::unspecified && ranks.order_asked;
    }
  } else if (days_apart) {
    breakdown_disclosure_ =
        few_days ? levels_of_named_days_zh(*scope_) : each_day_disclosure_zh(*scope_, stock);
  } else if (!coarse || (breakdown_.average && stock)) {
    if (breakdown_.average) breakdown_disclosure_ = daily_average_disclosure_zh(*scope_, stock);
    if (breakdown_.average && mean_apart)
      breakdown_disclosure_ += mean_and_rows_zh(question, breakdown_, *mean_apart, false);
  } else if (breakdown_.average) {
    breakdown_disclosure_ = period_average_disclosure_zh(breakdown_.grain, *scope_);
    if (mean_apart)
      breakdown_disclosure_ +=
          mean_and_rows_zh(question, breakdown_, *mean_apart, sunday_weeks(*scope_));
  } else if (!thresholds_.empty() && !threshold_days_.empty() &&
             breakdown_.grain != Grain::unspecified) {
    breakdown_disclosure_ = period_day_counts_disclosure_zh(breakdown_.grain, *scope_);
  } else {
    breakdown_disclosure_ = period_rows_disclosure_zh(breakdown_.grain, *scope_, stock);
    // 哪个月卖得最多: an order of days is no order of the months they add up to.
    periods_ranked_ = breakdown_.grain != Grain::unspecified && ranks.order_asked;
    // 哪几周销量最高: the leading weeks.
    if (periods_ranked_ && !ranks.few.empty())
      breakdown_disclosure_ +=
          several_periods_zh(grain_label_zh(breakdown_.grain), ranks.few, ranks.extreme_written);
    if (steps_) breakdown_disclosure_ += period_steps_disclosure(question);
  }
}

}  // namespace kelvra::corvane
