#include "named_days.h"

#include "../../common/days.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// The most days that such a span holds.
constexpr long MOST_DAYS = 7;

// The label of a span written in days: 近3天, 最近三天, 最近这三天, 过去两天, 这三天, 前天到今天,
// or two dates.
constexpr py::Regex IN_DAYS_RE{
    "(?:最近|近|过去|前)[0-9一二两三四五六七]天"
    "|(?:最近|过去)这[0-9一二两三四五六七]天（按(?:最近|过去)[0-9一二两三四五六七]天计）"
    "|这[0-9一二两三四五六七]天（按近[0-9]天计）"
    "|(?:前天|昨天|大前天)(?:到|至|~|-)(?:昨天|今天)"
    "|[0-9]{4}-[0-9]{2}-[0-9]{2} 至 [0-9]{4}-[0-9]{2}-[0-9]{2}"};

// Words that ask one figure of the days (最近7天库存合计, 一共多少): the level the window ends on.
constexpr py::Regex ONE_FIGURE_RE{"合计|一共|总共|总计|共计|加起来|累计|总量|总数|汇总"};

}  // namespace

bool names_a_few_days(const py::Dict& scope, const py::Str& question) {
  if (ONE_FIGURE_RE.search(question)) return false;
  if (scope.get("comparison").truthy() || !list_at(scope, "periods").empty() ||
      !list_at(scope, "day_kinds").empty() || scope.get("each_day").truthy() ||
      !scope.get("matched").truthy() ||
      is_text(scope.get("resolution_source"), LATEST_SNAPSHOT_SOURCE))
    return false;
  const auto start = planner::day_of(scope.get("start"));
  const auto end = planner::day_of(scope.get("end"));
  if (!start || !end || *end <= *start || (*end - *start).count() + 1 > MOST_DAYS) return false;
  return IN_DAYS_RE.full_match(text_of(scope.get("label_zh"))).has_value();
}

py::Str levels_of_named_days_zh(const py::Dict& scope) {
  return py::format(
      "原文问的是「{0}」的库存：库存是每日快照，不能逐日相加。本次按日期逐日返回 {1} 至 {2} 每天的库存水平，"
      "作答时须逐日列出每天的水平，不得把各天相加，也不得当作这几天的合计；没有快照的日期（今天的日终快照通常"
      "尚未生成）没有行，须写明该日没有数据，不得报为 0；用户只要一个数时，给最后一个有快照的日期的水平，并写明"
      "是哪一天的。",
      scope.get("label_zh"), scope.get("start"), scope.get("end"));
}

}  // namespace kelvra::corvane
