// A bound on each row's mean per day or per week (上月日均销量超过20的ASIN, 周均销量超过100的ASIN,
// 日均销售额低于5000的国家). Over one window every row's mean is its total divided by the same
// days, or by the same days counted as weeks, so the rows of the field asked, each with its total,
// hold the answer, and the answer is told the divisor. A stock level is a snapshot a day, never
// summed: the mean of its days' levels comes from each member's level on each day. A formula,
// whose mean no total gives, and a bound with no rows named are asked about.
#include "average.h"
#include "builder.h"
#include "fields.h"
#include "grain.h"
#include "joined_bounds.h"
#include "no_data_days.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

constexpr const char* BOUNDED_MEAN_ZH =
    "条件（{}）是对每一行日均值的条件：同一时间窗内每一行的日均值都是其合计除以相同的天数；本次不按日期"
    "拆分，按每一行 {} 至 {} 的合计返回，日均须以合计除以 {} 天计算（{}），"
    "回答须以日均与条件的数值比较（等同于以合计与条件数值乘以 {} 比较），并写明除数，不得把合计直接与条件比"
    "较，也不得把合计当作日均汇报{}。";
// The period compared with has days of its own (10月 against 11月: 31 and 30).
constexpr const char* COMPARED_MEAN_ZH =
    "；对比期 {} 至 {} 的日均须以其合计除以 {} 天计算，两期各自与条件比较";
// A mean per week over the window's days counted as weeks (30 天 ÷ 7).
constexpr const char* BOUNDED_WEEKLY_MEAN_ZH =
    "条件（{}）是对每一行周均值的条件：同一时间窗内每一行的周均值都是其合计除以相同的周数；本次不按日期"
    "拆分，按每一行 {} 至 {} 的合计返回，周均按 {} 天 ÷ 7 折算周数，即以合计乘以 7 再除以 {} 计算（{}），"
    "回答须以周均与条件的数值比较，并写明折算的周数，不得把合计直接与条件比较，也"
    "不得把合计当作周均汇报{}。";
constexpr const char* COMPARED_WEEKLY_MEAN_ZH =
    "；对比期 {} 至 {} 的周均须以其合计乘以 7 再除以 {} 计算，两期各自与条件比较";
// A stock level's mean is of its days' snapshots, which no total of the window gives.
constexpr const char* BOUNDED_LEVEL_MEAN_ZH =
    "条件（{}）是对每一行平均库存的条件：库存是每日快照，不能逐日相加；本次按日期和“{}”逐日返回 {} 至 {} "
    "共 {} 天每天的库存水平，不排序也不截取，回答须以每个“{}”这些天的每日库存水平求平均（无快照的日期不计"
    "入{}），只列出平均值满足条件的“{}”，并写明平均值是哪些天、按几天求得，不得把单日库存或各天之和与条件比"
    "较。";

// A mean per month over whole calendar months: each row's total over their count.
constexpr const char* BOUNDED_MONTHLY_MEAN_ZH =
    "条件（{}）是对每一行月均值的条件：{} 至 {} 是完整的 {} 个自然月，每一行的月均值都是其合计除以 {}；本次不按"
    "日期拆分，按每一行这段时间的合计返回，回答须以合计除以 {} 得到月均后与条件比较，并写明除数，不得把合计"
    "直接与条件比较，也不得把合计当作月均汇报（{}）。";
// A month in which the account has no row at all holds no data, not a month that sold nothing.
constexpr const char* MONTHS_WITHOUT_DATA_ZH =
    "账号在这个数据集没有任何行的日子是没有数据，执行结果的 data_days_zh 会写明：整月都没有数据的月份不计入"
    "除数，只有部分天有数据的月份须如实说明，不得当作整月汇报";
// 周均 and 月均 of a level: a level is never summed over a week or a month.
constexpr const char* PERIOD_LEVEL_ZH =
    "“{}”读作这些天每日库存水平的平均：库存不按周或月相加，各期的平均按天数加权后即为此值，回答须说明这一点。";

namespace chrono = std::chrono;

// The calendar months that [first, last] holds whole (上季度: 3); none where it starts or ends
// inside a month.
std::optional<int> whole_months(chrono::sys_days first, chrono::sys_days last) {
  const chrono::year_month_day start{first};
  const chrono::year_month_day end{last};
  const chrono::year_month_day after{last + chrono::days{1}};
  if (start.day() != chrono::day{1} || after.day() != chrono::day{1} || last < first)
    return std::nullopt;
  return (int(end.year()) - int(start.year())) * 12 + int(unsigned(end.month())) -
         int(unsigned(start.month())) + 1;
}

// A bound beside the mean's with no mean word of its own: 日均销量超过20且销售额超过1万.
constexpr const char* BESIDE_MEAN_TOTAL_ZH =
    "条件（{}）前没有写{}，是对每一行整段合计的条件：回答须拿每一行的合计与它比较，不折算{}，并说明是这样"
    "读取的；{}。";
constexpr const char* BESIDE_MEAN_LEVEL_ZH =
    "条件（{}）前没有写日均、周均或平均，是对窗口最后一天 {} 库存水平的条件（该日没有快照时为此前最近一个有快照的日期）："
    "回答须拿每个“{}”这一天的库存与它比较，并说明是这样读取的；{}。";

// The bounds on the mean and those beside them, each set as the user wrote them.
struct MeanParts {
  std::vector<Threshold> on_mean;
  std::vector<Threshold> beside;
};

MeanParts mean_parts(const std::vector<Threshold>& thresholds) {
  MeanParts parts;
  for (const Threshold& one : thresholds)
    (one.on_mean ? parts.on_mean : parts.beside).push_back(one);
  return parts;
}

const char* joined_zh(const std::vector<Threshold>& thresholds) {
  return std::ranges::any_of(thresholds, &Threshold::either) ? "两个条件满足其一即可"
                                                             : "两个条件须同时满足";
}

}  // namespace

void ContractBuilder::read_mean_bound(const Question& question, const TimeBreakdown& breakdown,
                                      std::vector<Threshold> read) {
  const bool weekly = breakdown.grain == Grain::week;
  // The mean word stands right before each bounded figure (日均销量超过20), or between it and its
  // bound, where the bound as written holds it (可售库存平均低于100): 日均销量超过20且销售额超过1万
  // bounds one mean and one total, and 销量超过600的ASIN 日均多少 bounds the total.
  const planner::Text text = question.text.code_points();
  const Span word = breakdown.word;
  const auto before_figure = [&](const Threshold& one) {
    std::size_t at = word.end;
    while (at < one.name.start && (py::is_space(text[at]) || text[at] == U'的')) ++at;
    return word.end > word.start && at == one.name.start;
  };
  // 日均销量超过20且日均销售额超过3000: the second figure carries a mean word of its own.
  const planner::TextView mean_word =
      planner::TextView(text).substr(word.start, word.end - word.start);
  const auto own_mean = [&](const Threshold& one) -> std::optional<planner::TextView> {
    const std::size_t at = mean_word_from(text, word.end, one.name.start);
    if (at == one.name.start) return std::nullopt;
    return planner::TextView(text).substr(at, mean_word.size());
  };
  const auto on_the_mean = [&](const Threshold& one) {
    return before_figure(one) || own_mean(one) == mean_word ||
           (word.end > word.start && word.start >= one.name.end && inside(word, one.span));
  };
  // 日均销量超过20且周均销售额超过3000: two means of two grains are no bound read here.
  if (const auto other = std::ranges::find_if(
          read, [&](const Threshold& one) { return own_mean(one) && own_mean(one) != mean_word; });
      other != read.end()) {
    unread_bound_ = py::format(
        "原文「{}」与前一个条件的平均口径不同，本次只能按同一种平均读取几个条件：确认按哪一种平均"
        "或按整段合计设条件",
        question.text.slice(mean_word_from(text, word.end, other->name.start), other->span.end));
    return;
  }
  // 上季度月均销量超过100: a mean per month, quarter or year is no bound read here; the ask says
  // which means are.
  // 上季度月均销量超过1000: over whole calendar months, each row's total over their count.
  const std::optional<AveragedDays> window =
      scope_ && !scope_->get("is_default").truthy() ? averaged_days(*scope_) : std::nullopt;
  const bool monthly = breakdown.grain == Grain::month && window && !window->today &&
                       whole_months(window->first, window->last).has_value();
  if (breakdown.grain != Grain::day && !weekly && !monthly &&
      breakdown.grain != Grain::unspecified && !fields_.dimensions.empty() &&
      before_figure(read.front())) {
    unread_bound_ = py::format(
        "原文「{}」是对每一行{}的条件，本次只能按日均或周均读取这类条件：确认改为日均、周均，或按整段"
        "合计设条件",
        question.text.slice(word.start, read.front().span.end),
        question.text.slice(word.start, word.end));
    return;
  }
  if ((breakdown.grain != Grain::day && !weekly && !monthly) || fields_.dimensions.empty()) return;
  const bool averaged_by_total = std::ranges::all_of(read, [&](const Threshold& one) {
    return !is_snapshot(one.metric) && !one.metric.get("is_formula").truthy();
  });
  // 上月日均可售库存低于100: the mean of each member's snapshots, day by day; 周均 of a level is
  // the same mean, since a level is never summed over a week.
  const bool of_levels =
      std::ranges::all_of(read, [](const Threshold& one) { return is_snapshot(one.metric); });
  // 销量超过600且日均销售额超过3000: the mean word may stand before the second figure alone.
  const auto averaged = std::ranges::find_if(read, on_the_mean);
  if ((!averaged_by_total && !of_levels) || averaged == read.end()) return;
  // 日均销量超过20且低于50: the second bound, on the same figure, is on its mean too, while one on
  // another figure with no mean word of its own (且销售额超过1万) holds its total, or a level's
  // last day.
  const std::size_t averaged_name = averaged->name.start;
  for (Threshold& one : read) one.on_mean = on_the_mean(one) || one.name.start == averaged_name;
  // 平均可售库存低于100 is the mean of the levels, told as written; 日均 says it too.
  const bool daily = question.text.slice(word.start, word.end).contains(py::Str("日"));
  const char* mean = weekly ? "周均" : monthly ? "月均" : of_levels && !daily ? "平均" : "日均";
  for (Threshold& one : read) {
    if (before_figure(one) || own_mean(one)) one.written = py::format("{}{}", mean, one.written);
  }
  thresholds_ = std::move(read);
  bound_on_mean_ = true;
  mean_grain_ = breakdown.grain;
  mean_of_levels_ = of_levels;
}

void ContractBuilder::bound_daily_averages() {
  // A window that the question does not name is asked about first.
  if (!scope_ || scope_->get("is_default").truthy()) return;
  const auto days = averaged_days(*scope_);
  if (!days) {
    clarify("grain", "时间窗的起止日期无法读出，日均的天数无从确定：确认所问的时间范围");
    return;
  }
  if (mean_of_levels_) return bound_mean_levels(*days);
  if (days->today) {
    clarify("grain",
            py::format(
                "时间窗包含今天，今天的数据尚不完整，按合计折算的{}会计入今天的部分数据：确认把时间"
                "窗截至昨天，或改为按日明细",
                mean_grain_ == Grain::week ? "周均" : "日均"));
    return;
  }
  const bool weekly = mean_grain_ == Grain::week;
  if (mean_grain_ == Grain::month) return bound_monthly_means(*days);
  py::Str compared;
  if (const auto window = compared_window(*scope_)) {
    const auto before = averaged_days(*window);
    if (!before || before->today) {
      clarify("grain", "对比期的日均天数无法确定：确认对比期的起止日期");
      return;
    }
    compared = py::format(weekly ? COMPARED_WEEKLY_MEAN_ZH : COMPARED_MEAN_ZH, iso(before->first),
                          iso(before->last), before->count);
  }
  const MeanParts parts = mean_parts(thresholds_);
  const py::Str on_mean = conditions_zh(parts.on_mean);
  breakdown_disclosure_ =
      weekly ? py::format(BOUNDED_WEEKLY_MEAN_ZH, on_mean, iso(days->first), iso(days->last),
                          days->count, days->count, MEAN_DAYS_WITHOUT_ROWS_ZH, compared)
             : py::format(BOUNDED_MEAN_ZH, on_mean, iso(days->first), iso(days->last), days->count,
                          MEAN_DAYS_WITHOUT_ROWS_ZH, days->count, compared);
  if (!parts.beside.empty()) {
    const char* mean = weekly ? "周均" : "日均";
    breakdown_disclosure_ += py::format(BESIDE_MEAN_TOTAL_ZH, conditions_zh(parts.beside), mean,
                                        mean, joined_zh(thresholds_));
  }
}

// Each member's level on each day, neither sorted nor cut, for the answer to average and bound.
void ContractBuilder::bound_mean_levels(const AveragedDays& days) {
  if (date_fields_.empty()) return;  // asked about already: no rows by day
  if (scope_ && compared_window(*scope_)) {
    clarify(
        "grain",
        "两个时期的平均库存须各自按日取快照求得，本次只读一个时期的逐日快照：确认只查一个时期，或分两次提问");
    return;
  }
  const py::Str rows = py::Str("”“").join(dimension_labels());
  const py::Dict& date_field = date_fields_.front();
  fields_.dimensions.insert(fields_.dimensions.begin(),
                            py::Dict{{"field_name", date_field.at("field_name")},
                                     {"verbose_name", date_field.at("label_zh")}});
  levels_averaged_ = true;
  const MeanParts parts = mean_parts(thresholds_);
  breakdown_disclosure_ =
      py::format(BOUNDED_LEVEL_MEAN_ZH, conditions_zh(parts.on_mean), rows, iso(days.first),
                 iso(days.last), days.count, rows, today_note_zh(days), rows);
  if (mean_grain_ == Grain::week || mean_grain_ == Grain::month)
    breakdown_disclosure_ +=
        py::format(PERIOD_LEVEL_ZH, mean_grain_ == Grain::week ? "周均" : "月均");
  if (!parts.beside.empty()) {
    breakdown_disclosure_ += py::format(BESIDE_MEAN_LEVEL_ZH, conditions_zh(parts.beside),
                                        iso(days.last), rows, joined_zh(thresholds_));
  }
  // 日均可售库存低于100的ASIN 前三: the rows by day come uncut, so the rank is the answer's, among
  // the members that pass, by their means.
  const AskedRanks ranks = read_ranks(query_);
  const py::Str rank = ranks.place                      ? ranks.place->written
                       : !ranks.extreme_written.empty() ? ranks.extreme_written
                                                        : ranks.written;
  if (!rank.empty()) {
    breakdown_disclosure_ += py::format(
        "用户还要求了名次（{}）：回答须在平均值满足条件的“{}”中按平均值{}取所问的名次，不得按单日库存排名，"
        "也不得在全部“{}”中取名次。",
        rank, rows, ranks.ascending ? "从低到高" : "从高到低", rows);
  }
}

// Each row's total over the whole months of the window, for the answer to divide by their count.
void ContractBuilder::bound_monthly_means(const AveragedDays& days) {
  const int months = whole_months(days.first, days.last).value_or(1);
  if (scope_ && compared_window(*scope_)) {
    clarify(
        "grain",
        "两个时期的月均须各自按其完整自然月数计算，本次只读一个时期：确认只查一个时期，或分两次提问");
    return;
  }
  const MeanParts parts = mean_parts(thresholds_);
  breakdown_disclosure_ =
      py::format(BOUNDED_MONTHLY_MEAN_ZH, conditions_zh(parts.on_mean), iso(days.first),
                 iso(days.last), months, months, months, MONTHS_WITHOUT_DATA_ZH);
  if (!parts.beside.empty()) {
    breakdown_disclosure_ += py::format(BESIDE_MEAN_TOTAL_ZH, conditions_zh(parts.beside), "月均",
                                        "月均", joined_zh(thresholds_));
  }
}

}  // namespace kelvra::corvane
