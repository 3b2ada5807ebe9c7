/*
 * Checks whether a plan reads only snapshot figures and words the sentence that names the day they
 * were read on.
 */
#include "snapshot_day.h"

#include <algorithm>

#include "../common/days.h"

namespace kelvra::entry {

bool levels_only(const py::Dict& execution_ref) {
  const auto metrics = execution_ref.get("metrics").try_as<py::List>();
  // The emptiness test is needed because all_of holds for an empty list.
  return metrics && !metrics->empty() && std::ranges::all_of(*metrics, [](const py::Object& item) {
           const auto metric = item.try_as<py::Dict>();
           return metric && metric->get("is_snapshot").truthy();
         });
}

py::Str snapshot_day_zh(std::chrono::sys_days day) {
  const py::Str iso = planner::iso(day);
  return py::format(
      "库存取的是 {} 的快照（时间窗内最后一个有快照的日期）：作答时须写明所报库存是 {} 当天日终的水平。",
      iso, iso);
}

}  // namespace kelvra::entry
