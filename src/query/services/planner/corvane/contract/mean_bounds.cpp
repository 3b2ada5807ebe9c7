// A bound on each row's mean per day (上月日均销量超过20的ASIN, 日均销售额低于5000的国家). Over one
// window every row's mean is its total divided by the same days, so the rows of the field asked,
// each with its total, hold the answer, and the answer is told the divisor. A stock level, whose
// mean is of its days' levels, a formula, whose mean no total gives, and a bound with no rows named
// are asked about.
#include "average.h"
#include "builder.h"
#include "fields.h"
#include "grain.h"

namespace kelvra::corvane {
namespace {

constexpr const char* BOUNDED_MEAN_ZH =
    "条件（{}）是对每一行日均值的条件：同一时间窗内每一行的日均值都是其合计除以相同的天数；本次不按日期"
    "拆分，按每一行 {} 至 {} 的合计返回，日均须以合计除以 {} 天计算（这些天中无数据的日期按 0 计），"
    "回答须以日均与条件的数值比较（等同于以合计与条件数值乘以 {} 比较），并写明除数，不得把合计直接与条件比"
    "较，也不得把合计当作日均汇报。";

}  // namespace

void ContractBuilder::read_mean_bound(const TimeBreakdown& breakdown, std::vector<Threshold> read) {
  if (breakdown.grain != Grain::day || fields_.dimensions.empty()) return;
  const bool averaged_by_total = std::ranges::all_of(read, [](const Threshold& one) {
    return !is_snapshot(one.metric) && !one.metric.get("is_formula").truthy();
  });
  if (!averaged_by_total) return;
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
  breakdown_disclosure_ = py::format(BOUNDED_MEAN_ZH, conditions_zh(thresholds_), iso(days->first),
                                     iso(days->last), days->count, days->count);
}

}  // namespace kelvra::corvane
