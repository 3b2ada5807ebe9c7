// 上月日均销量最高的ASIN: a rank on each row's mean per day over one window, read off the rows'
// totals, which hold the same order.
#include <algorithm>

#include "average.h"
#include "builder.h"

namespace kelvra::corvane {
namespace {

bool is_formula(const py::Dict& record) { return record.get("is_formula").truthy(); }

}  // namespace

// Over one window every row's average per day is its total divided by the same number of days, so
// the totals rank the averages, and the divisor is disclosed. That holds for figures that add up
// over days, and for days that all have their rows: a stock level, a ratio and a window that
// reaches into today are asked about.
void ContractBuilder::rank_daily_averages(bool stock) {
  if (stock) {
    clarify("grain",
            "库存是每日快照，不能由合计折算日均，查询模板无法按日均库存排名：确认改为按日返回每天的"
            "库存水平，或改问某一天的库存排名");
    return;
  }
  if (std::ranges::any_of(fields_.metrics, is_formula)) {
    clarify(
        "grain",
        "该指标由公式计算，日均值不能由整段数值折算，查询模板无法按其日均排名：确认改为按日明细，"
        "或改为按整段数值排名");
    return;
  }
  // A window that the question does not name is asked about first.
  if (!scope_ || scope_->get("is_default").truthy()) return;
  const auto days = averaged_days(*scope_);
  if (days && days->today) {
    clarify(
        "grain",
        "时间窗包含今天，今天的数据尚不完整，按合计排名会计入今天的部分数据，与日均排名不一致：确认把"
        "时间窗截至昨天，或改为按日明细");
    return;
  }
  breakdown_disclosure_ = ranked_daily_average_disclosure_zh(*scope_);
}

}  // namespace kelvra::corvane
