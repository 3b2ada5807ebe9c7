/*
 * Turns a resolved time scope into the Chinese sentences an answer must carry about its window: a
 * day still running, the days compared, how the window was read, a period without values. The
 * functions share no state and do not depend on each other's order; each returns none where its
 * condition does not hold.
 */
#include "time_window.h"

#include "../services.h"
#include "../text.h"
#include "average.h"
#include "counts.h"
#include "no_data_days.h"

namespace kelvra::corvane {

// Speaks only where one period ends today and the other ended earlier. On 10 June, 1 to 10 June
// against 1 to 10 May reports the window's last day as partial; two periods both ending today get
// no sentence.
std::optional<py::Str> partial_today_comparison_zh(const py::Dict& scope) {
  const py::Dict compared = dict_at(scope, "comparison");
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  const auto compared_end = day_of(compared.get("end"));
  if (!end || !today || !compared_end) return std::nullopt;
  if (*end == *today && *compared_end < *today) {
    return py::format(
        "本期截至今天 {}，今天尚未结束，{}，而对比期 {} 至 {} 的每一天都是完整的：比较时须向用户说明"
        "本期最后一天不完整（今天没有行时即本期少了这一天），不得当作同口径的完整对比汇报。",
        scope.get("end"), TODAY_ROWS_ZH, compared.get("start"), compared.get("end"));
  }
  // 上月和本月: the period set beside the window is the one that runs to today.
  if (*compared_end == *today && *end < *today) {
    return py::format(
        "对比期截至今天 {}，今天尚未结束，{}，而本期 {} 至 {} 的每一天都是完整的：比较时须向用户说明"
        "对比期最后一天不完整（今天没有行时即对比期少了这一天），不得当作同口径的完整对比汇报。",
        compared.get("end"), TODAY_ROWS_ZH, scope.get("start"), scope.get("end"));
  }
  return std::nullopt;
}

// Both bounds count, so a window that starts or ends today still contains it. `stock` changes the
// warning: a day-end snapshot may not exist yet, whereas other figures may cover part of the day.
std::optional<py::Str> window_through_today_zh(const py::Dict& scope, bool stock) {
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *today < *start || *end < *today) return std::nullopt;
  if (stock) {
    return py::format(
        "时间窗 {} 至 {} 包含今天 {}：今天尚未结束，当天的日终库存快照可能尚未生成，作答时须说明所报库存"
        "是哪一天的快照，今天没有快照时如实说明。",
        scope.get("start"), scope.get("end"), iso(*today));
  }
  return py::format(
      "时间窗 {} 至 {} 包含今天 {}：今天尚未结束，{}：结果中有今天的数值时，作答时须向用户说明那只是部分"
      "数据，不得当作完整一天的数值汇报；今天没有行时（执行结果的 data_days_zh 会写明），须说明今天还没有"
      "数据，不得报为 0。",
      scope.get("start"), scope.get("end"), iso(*today), TODAY_ROWS_ZH);
}

// With `totals` false, a comparison marked `totals_apart` keeps its reading back; with `totals`
// true the mark is ignored.
std::optional<py::Str> compared_days_zh(const py::Dict& scope, bool totals) {
  const py::Dict compared = dict_at(scope, "comparison");
  const py::Str reading = text_of(compared.get("reading_zh"));
  if (reading.empty() || (!totals && compared.get("totals_apart").truthy())) return std::nullopt;
  return reading + "。";
}

std::optional<py::Str> window_reading_zh(const py::Dict& scope) {
  const py::Str reading = text_of(scope.get("window_reading_zh"));
  if (reading.empty()) return std::nullopt;
  return reading + "。";
}

std::optional<py::Str> empty_comparison_zh(const py::Dict& scope) {
  const py::Dict compared = dict_at(scope, "comparison");
  if (compared.empty()) return std::nullopt;
  // Either period may be the empty one: 去年11月跟今年11月比 compares this year's rows with
  // last year's window, which holds none.
  const auto period = [](const py::Dict& window) {
    const py::Str label = text_of(window.get("label_zh"));
    const py::Str days = py::format("{} 至 {}", window.get("start"), window.get("end"));
    // A label that already spells out both dates stands alone; 上月 gets its dates in brackets after
    // it.
    return label.contains(days) ? py::format("「{}」", label)
                                : py::format("「{}」（{}）", label, days);
  };
  return py::format(
      "本期{}或对比期{}的数值为空（None/null）时，表示该期没有数据：作答时须写明是哪一期没有数据，不得把"
      "空值当作 0，也不得据此计算增减或比例。",
      period(scope), period(compared));
}

}  // namespace kelvra::corvane
