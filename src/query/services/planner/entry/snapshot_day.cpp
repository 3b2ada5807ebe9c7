#include "snapshot_day.h"

#include <algorithm>

#include "../common/days.h"
#include "pages.h"
#include "services.h"

namespace kelvra::entry {

bool levels_only(const py::Dict& execution_ref) {
  const auto metrics = execution_ref.get("metrics").try_as<py::List>();
  return metrics && !metrics->empty() && std::ranges::all_of(*metrics, [](const py::Object& item) {
           const auto metric = item.try_as<py::Dict>();
           return metric && metric->get("is_snapshot").truthy();
         });
}

std::optional<std::chrono::sys_days> last_snapshot_day(const py::Object& query_manager,
                                                       const py::Dict& query_template,
                                                       const py::Str& field, const Window& window) {
  py::Dict by_day = query_template.copy();
  by_day.set("dimensions", py::List{py::Dict{{"field", field}, {"alias", field}}});
  by_day.set("orderBy", py::None);
  by_day.set("limit", std::min(window.size(), AUTO_COMPLETE_LIMIT_CAP));
  by_day.pop("offset");
  by_day.pop("dataComparison");
  Page page;
  try {
    page = extract_result_page(
        query_manager.call("run_query_template", py::Dict{{"query_template", by_day}}));
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    return std::nullopt;
  }
  const auto total = page.countable_total();
  if (total && *total > static_cast<std::int64_t>(page.rows.size())) return std::nullopt;
  std::optional<std::chrono::sys_days> last;
  for (const py::Object& item : py::each(page.rows)) {
    const auto row = item.try_as<py::Dict>();
    const auto value = row ? row->find(field) : std::nullopt;
    const auto text = value ? value->try_as<py::Str>() : std::nullopt;
    const auto day = text && text->size() >= 10 ? planner::day_of(text->head(10)) : std::nullopt;
    if (!day) return std::nullopt;
    if (window.holds(*day) && (!last || *last < *day)) last = day;
  }
  return last;
}

py::Str snapshot_day_zh(std::chrono::sys_days day) {
  const py::Str iso = planner::iso(day);
  return py::format(
      "库存取的是 {} 的快照（时间窗内最后一个有快照的日期）：作答时须写明所报库存是 {} 当天日终的水平。",
      iso, iso);
}

}  // namespace kelvra::entry
