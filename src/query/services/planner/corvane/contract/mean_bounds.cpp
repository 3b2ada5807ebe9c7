// A bound on each row's mean per day (上月日均销量超过20的ASIN, 日均销售额低于5000的国家). Over one
// window every row's mean is its total divided by the same days, so the rows of the field asked,
// each with its total, hold the answer, and the answer is told the divisor. A stock level, whose
// mean is of its days' levels, a formula, whose mean no total gives, and a bound with no rows named
// are asked about.
#include "average.h"
#include "builder.h"
#include "fields.h"
#include "grain.h"
#include "no_data_days.h"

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

}  // namespace

void ContractBuilder::read_mean_bound(const Question& question, const TimeBreakdown& breakdown,
                                      std::vector<Threshold> read) {
  if (breakdown.grain != Grain::day || fields_.dimensions.empty()) return;
  // The mean word stands right before each bounded figure (日均销量超过20): 日均销量超过20且销售额
  // 超过1万 bounds one mean and one total, and 销量超过600的ASIN 日均多少 bounds the total.
  const planner::Text text = question.text.code_points();
  const auto on_the_mean = [&](const Threshold& one) {
    std::size_t at = breakdown.word.end;
    while (at < one.name.start && (py::is_space(text[at]) || text[at] == U'的')) ++at;
    return breakdown.word.end > breakdown.word.start && at == one.name.start;
  };
  const bool averaged_by_total = std::ranges::all_of(read, [&](const Threshold& one) {
    return !is_snapshot(one.metric) && !one.metric.get("is_formula").truthy();
  });
  if (!averaged_by_total || !on_the_mean(read.front())) return;
  // 日均销量超过20且低于50: the second bound, on the same figure, is on its mean too.
  if (!std::ranges::all_of(read, [&](const Threshold& one) {
        return on_the_mean(one) || one.name.start == read.front().name.start;
      }))
    return;
  for (Threshold& one : read) one.written = py::format("日均{}", one.written);
  thresholds_ = std::move(read);
  bound_on_mean_ = true;
}

void ContractBuilder::bound_daily_averages() {
  // A window that the question does not name is asked about first.
  if (!scope_ || scope_->get("is_default").truthy()) return;
  const auto days = averaged_days(*scope_);
  if (!days) {
    clarify("grain", "时间窗的起止日期无法读出，日均的天数无从确定：确认所问的时间范围");
    return;
  }
  if (days->today) {
    clarify(
        "grain",
        "时间窗包含今天，今天的数据尚不完整，按合计折算的日均会计入今天的部分数据：确认把时间窗截至"
        "昨天，或改为按日明细");
    return;
  }
  py::Str compared;
  if (const auto window = compared_window(*scope_)) {
    const auto before = averaged_days(*window);
    if (!before || before->today) {
      clarify("grain", "对比期的日均天数无法确定：确认对比期的起止日期");
      return;
    }
    compared = py::format(COMPARED_MEAN_ZH, iso(before->first), iso(before->last), before->count);
  }
  breakdown_disclosure_ =
      py::format(BOUNDED_MEAN_ZH, conditions_zh(thresholds_), iso(days->first), iso(days->last),
                 days->count, MEAN_DAYS_WITHOUT_ROWS_ZH, days->count, compared);
}

}  // namespace kelvra::corvane
