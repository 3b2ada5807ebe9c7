#include "day_shares.h"

#include <algorithm>

#include "../../common/days.h"
#include "../filters/wholes.h"
#include "fields.h"

namespace kelvra::corvane {
namespace {

// 占整个11月的多少, 占11月的比例, 占全月几成: the whole named past 占, then how much of it;
// 各占多少 and 分别占多少 of kinds of day, each kind's.
constexpr py::Regex DAY_SHARE_RE{
    "(?:各自?|分别)?占\\s*+(?:了\\s*+)?(?:整个|整|全|全部|总)?[^，。,;；!?！？\\n]{0,12}?(?:的\\s*+)?"
    "(?:多少|几成|百分之几|比例|比重|份额|百分比|占比)"};

constexpr const char* PERIOD_SHARE_ZH =
    "用户问的是「{}」占「{}」的比例：查询结果不含占比列，本次按日期逐日返回 {} 至 {} 每天的数值，须以「{}」"
    "（{} 至 {}）各天之和除以全部返回行之和作答（按两者的合计计算，不按日均折算），并写明两者的数值；不得把数值本身当作"
    "占比汇报。";
constexpr const char* KIND_SHARE_ZH =
    "用户问的是所问类别的日期占整个时间窗的比例：查询结果不含占比列，本次按日期逐日返回 {} 至 {} 每天的数值，须"
    "以所问的每类日期各自的各天之和除以全部返回行之和作答（分母是时间窗内每一天的合计，不只是该类日期），并写明两者的数值；"
    "不得把数值本身当作占比汇报。";

struct Nested {
  py::Dict part;
  py::Dict whole;
};

// Two periods of the window, the one inside the other.
std::optional<Nested> nested_periods(const py::Dict& scope) {
  const py::List periods = list_at(scope, "periods");
  if (periods.size() != 2) return std::nullopt;
  const auto first = periods[0].try_as<py::Dict>();
  const auto second = periods[1].try_as<py::Dict>();
  if (!first || !second) return std::nullopt;
  const auto holds = [](const py::Dict& outer, const py::Dict& inner) {
    const auto outer_start = planner::day_of(outer.get("start"));
    const auto outer_end = planner::day_of(outer.get("end"));
    const auto inner_start = planner::day_of(inner.get("start"));
    const auto inner_end = planner::day_of(inner.get("end"));
    return outer_start && outer_end && inner_start && inner_end && *outer_start <= *inner_start &&
           *inner_end <= *outer_end && (*outer_start != *inner_start || *outer_end != *inner_end);
  };
  if (holds(*second, *first)) return Nested{*first, *second};
  if (holds(*first, *second)) return Nested{*second, *first};
  return std::nullopt;
}

bool holds_days(const std::optional<py::Dict>& scope) {
  return scope && (nested_periods(*scope) || !list_at(*scope, "day_kinds").empty());
}

}  // namespace

planner::Spans day_share_words(const py::Str& normalized_question,
                               const std::optional<py::Dict>& scope) {
  planner::Spans found;
  if (!holds_days(scope)) return found;
  for (const py::Match& match : DAY_SHARE_RE.find_all(normalized_question))
    found.push_back({match.start(), match.end()});
  return found;
}

bool shares_days(const std::optional<py::Dict>& scope, const planner::Spans& shares,
                 const std::vector<py::Dict>& metrics) {
  return !shares.empty() && holds_days(scope) && !metrics.empty() &&
         std::ranges::none_of(metrics, is_snapshot);
}

bool members_beside_days(const std::optional<py::Dict>& scope, const py::Str& query,
                         bool rows_left_to_members) {
  if (!scope || list_at(*scope, "day_kinds").empty()) return rows_left_to_members;
  return rows_left_to_members && names_a_member(query);
}

py::Str day_share_zh(const py::Dict& scope) {
  if (const auto nested = nested_periods(scope)) {
    return py::format(PERIOD_SHARE_ZH, nested->part.get("label_zh"), nested->whole.get("label_zh"),
                      scope.get("start"), scope.get("end"), nested->part.get("label_zh"),
                      nested->part.get("start"), nested->part.get("end"));
  }
  return py::format(KIND_SHARE_ZH, scope.get("start"), scope.get("end"));
}

}  // namespace kelvra::corvane
