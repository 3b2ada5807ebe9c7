// A stock level at a month's start or end (上月初的可售库存, 上个月底的在途库存) is the level of
// one day: the month's first day for its start, its last for its end. The time parser reads 月初
// and 月底 as the first and last ten days, which a figure added over days needs; a level read on
// the last day of 1 to 10 November would be 10 November's. So the window of a level at a month's
// start is its first day, and the answer is told which day each is.
#include <chrono>

#include "average.h"
#include "builder.h"
#include "grain.h"
#include "level_days.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

namespace chrono = std::chrono;

enum class MonthEdge { start, end };

struct EdgeWord {
  std::u32string_view word;
  MonthEdge edge;
};

// How a period's label ends where it names a month's start or end: 上月初, 上个月月底, 11月初.
constexpr EdgeWord EDGE_WORDS[] = {
    {U"月初", MonthEdge::start}, {U"月头", MonthEdge::start}, {U"月底", MonthEdge::end},
    {U"月末", MonthEdge::end},   {U"月尾", MonthEdge::end},
};

std::optional<MonthEdge> edge_named(const py::Str& label) {
  const std::u32string text = label.code_points();
  for (const EdgeWord& entry : EDGE_WORDS) {
    if (std::u32string_view(text).ends_with(entry.word)) return entry.edge;
  }
  return std::nullopt;
}

// Whether the days are the part of one month that the word names: the 1st to the 10th for its
// start, its last ten days for its end.
bool is_month_part(chrono::sys_days first, chrono::sys_days last, MonthEdge edge) {
  const chrono::year_month_day start{first};
  const chrono::year_month_day end{last};
  if (start.year() != end.year() || start.month() != end.month()) return false;
  if (edge == MonthEdge::start) {
    return start.day() == chrono::day{1} && end.day() == chrono::day{10};
  }
  const chrono::year_month_day_last month_end{end.year(), end.month() / chrono::last};
  return end.day() == month_end.day() && last - first == chrono::days{9};
}

// The day of the month's edge that the period names, where its days are that part of one month.
std::optional<chrono::sys_days> edge_day(const py::Dict& period) {
  const auto label = period.get("label_zh").try_as<py::Str>();
  const auto edge = label ? edge_named(*label) : std::nullopt;
  const auto first = day_of(period.get("start"));
  const auto last = day_of(period.get("end"));
  if (!edge || !first || !last || !is_month_part(*first, *last, *edge)) return std::nullopt;
  return *edge == MonthEdge::start ? *first : *last;
}

// The day on which a level at a month's edge is read, as the answer is to say it: a month's
// start is its first day, which the window becomes; its end is the window's last day, or the
// snapshot before it.
py::Str edge_day_zh(chrono::sys_days day, bool start) {
  return start ? py::format("{} 当天", iso(day))
               : py::format("{} 当天（该日没有快照时为此前最近一个有快照的日期）", iso(day));
}

}  // namespace

py::Dict month_edges_as_days(py::Dict covering) {
  py::List periods;
  bool narrowed = false;
  for (const py::Object& item : list_at(covering, "periods")) {
    const auto period = item.try_as<py::Dict>();
    const auto day = period ? edge_day(*period) : std::nullopt;
    if (!day) {
      periods.append(item);
      continue;
    }
    py::Dict one = period->copy();
    one.set("start", iso(*day));
    one.set("end", iso(*day));
    periods.append(one);
    narrowed = true;
  }
  if (narrowed) covering.set("periods", periods);
  return covering;
}

void ContractBuilder::take_level_on_month_edge() {
  if (!scope_ || latest_level_ || breakdown_.grain != Grain::none || fields_.metrics.empty() ||
      !std::ranges::all_of(fields_.metrics, is_snapshot)) {
    return;
  }
  if (!list_at(*scope_, "periods").empty() || scope_->get("unbounded").truthy() ||
      scope_->get("is_default").truthy()) {
    return;
  }
  if (levels_by_day(fields_, date_fields_)) return;  // a level per day
  if (const auto compared = scope_->get("comparison").try_as<py::Dict>()) {
    take_compared_levels_on_month_edges(*compared);
    return;
  }
  if (scope_->get("comparison").truthy()) return;
  const auto day = edge_day(*scope_);
  const auto first = day_of(scope_->get("start"));
  const auto last = day_of(scope_->get("end"));
  const auto today = day_of(scope_->get("reference_date"));
  if (!day || !first || !last || !today || !(*last < *today)) return;
  const py::Str label = text_of(scope_->get("label_zh"));
  const py::Str start_text = iso(*first);
  const py::Str end_text = iso(*last);
  if (*day == *first) {  // the month's start
    py::Dict one = scope_->copy();
    one.set("end", start_text);
    scope_ = one;
    month_edge_level_zh_ = py::format(
        "库存是每日快照，不能逐日相加：原文的“{}”问的是月初的库存，本次取月初第一天即 {} 当天的库存水平，"
        "不是 {} 至 {} 这段时间的累计，也不是其最后一天；作答时须说明这是 {} 当天的库存，该日没有快照时须如实"
        "说明没有数据。",
        label, start_text, start_text, end_text, start_text);
    return;
  }
  month_edge_level_zh_ = py::format(
      "库存是每日快照，不能逐日相加：原文的“{}”问的是月底的库存，本次取 {} 至 {} 的最后一天即 {} 当天的库存水平"
      "（该日没有快照时，为此前最近一个有快照的日期），不是这段时间的累计；作答时须说明这是 {} 当天（该日没有快照"
      "时为此前最近一个有快照的日期）的库存。",
      label, start_text, end_text, end_text, end_text);
}

// 上月初和本月初的可售库存对比: each side is the level of its edge's day, the start's window
// narrowed to it; nothing changes unless both sides are a month's edge that is over.
void ContractBuilder::take_compared_levels_on_month_edges(const py::Dict& compared) {
  const auto day = edge_day(*scope_);
  const auto other = edge_day(compared);
  const auto first = day_of(scope_->get("start"));
  const auto last = day_of(scope_->get("end"));
  const auto other_first = day_of(compared.get("start"));
  const auto other_last = day_of(compared.get("end"));
  const auto today = day_of(scope_->get("reference_date"));
  if (!day || !other || !first || !last || !other_first || !other_last || !today ||
      !(*last < *today) || !(*other_last < *today)) {
    return;
  }
  py::Dict narrowed = scope_->copy();
  py::Dict other_narrowed = compared.copy();
  if (*day == *first) narrowed.set("end", iso(*first));
  if (*other == *other_first) other_narrowed.set("end", iso(*other_first));
  narrowed.set("comparison", other_narrowed);
  scope_ = narrowed;
  month_edge_level_zh_ = py::format(
      "库存是每日快照，不能逐日相加：原文的“{}”和“{}”问的是月初或月底的库存，本次分别取 {} 与 {} 的库存水平"
      "（月初取当月第一天），不是这些天的累计，也不是月初十天的最后一天；作答时须说明比较的是这两天的库存。",
      text_of(scope_->get("label_zh")), text_of(compared.get("label_zh")),
      edge_day_zh(*day, *day == *first), edge_day_zh(*other, *other == *other_first));
}

}  // namespace kelvra::corvane
