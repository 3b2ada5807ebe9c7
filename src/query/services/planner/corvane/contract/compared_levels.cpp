// Stock levels set beside another period's (12月可售库存 比11月多吗): each period's level is its
// last snapshot day's, so the comparison is of two days, and a window that runs to today ends on
// yesterday's snapshot, not on a day whose figures are still coming in.
#include "../text.h"
#include "average.h"
#include "builder.h"
#include "level_days.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

struct LevelDay {
  py::Str day;   // the day whose snapshot is read
  py::Str told;  // how the period gets to it
};

// The day of one period's level: its last, or yesterday where the period runs to today.
std::optional<LevelDay> level_day(const py::Object& start_value, const py::Object& end_value,
                                  std::chrono::sys_days today) {
  const auto start = day_of(start_value);
  const auto end = day_of(end_value);
  if (!start || !end) return std::nullopt;
  if (*end >= today) {
    const py::Str yesterday = iso(today - std::chrono::days(1));
    return LevelDay{yesterday,
                    py::format("{} 至 {} 包含今天 {}，今天尚未结束、当天的日终快照通常尚未"
                               "生成，取的是昨天 {} 的库存",
                               iso(*start), iso(*end), iso(today), yesterday)};
  }
  return LevelDay{iso(*end), py::format("{} 至 {} 取最后一天即 {} 当天的库存", iso(*start),
                                        iso(*end), iso(*end))};
}

}  // namespace

std::optional<py::Str> levels_compared_zh(const py::Dict& scope, const SelectedFields& fields,
                                          const std::vector<py::Dict>& date_fields) {
  if (fields.metrics.empty() || !std::ranges::all_of(fields.metrics, is_snapshot)) return {};
  const py::Object comparison = scope.get("comparison");
  if (!comparison.is<py::Dict>() || list_at(scope, "periods").size() > 1) return {};
  if (levels_by_day(fields, date_fields)) return {};
  const py::Dict compared = comparison.as<py::Dict>();
  const auto today = day_of(scope.get("reference_date"));
  if (!today) return {};
  // Two single days say their own days.
  if (scope.get("start") == scope.get("end") && compared.get("start") == compared.get("end"))
    return {};
  const auto now = level_day(scope.get("start"), scope.get("end"), *today);
  const auto then = level_day(compared.get("start"), compared.get("end"), *today);
  if (!now || !then) return {};
  return py::format(
      "库存是每日快照，不能逐日相加：两期各取其最后一个有快照的日期的库存水平，比较的是两天的水平，不是两段"
      "时间的累计。本期 {}，对比期 {}（该日没有快照时，为此前最近一个有快照的日期）；作答时须写明比较的是 {} "
      "与 {} 两天的库存，两天的快照都是完整的一天，不得说成本期或对比期的数据不完整。",
      now->told, then->told, now->day, then->day);
}

}  // namespace kelvra::corvane
