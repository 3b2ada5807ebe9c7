#include "period_shares.h"

#include <algorithm>

#include "average.h"
#include "grain.h"
#include "period_counts.h"
#include "shares.h"
#include "whole_period.h"

#include "../filters/wholes.h"

namespace kelvra::corvane {

bool rows_by_period(const TimeBreakdown& breakdown) {
  return breakdown.grain != Grain::none && breakdown.grain != Grain::unspecified &&
         !breakdown.average;
}

bool shares_periods(const TimeBreakdown& breakdown, const std::optional<py::Dict>& scope) {
  if (!rows_by_period(breakdown) || !scope || scope->get("comparison").truthy()) return false;
  if (window_is_one_period(scope, breakdown)) return false;
  // 上个月各月销量占比: the window holds one month alone, the whole of itself.
  const auto start = day_of(scope->get("start"));
  const auto end = day_of(scope->get("end"));
  if (!start || !end) return false;
  return breakdown.grain == Grain::day ||
         *end > period_holding(*start, breakdown.grain, sunday_weeks(*scope)).last;
}

bool whole_of_kept_member(const py::Str& question, std::size_t start, std::size_t end) {
  const py::Str word = question.slice(start, end);
  if (!word.starts_with(py::Str("占"))) return false;
  // The longest member name that stands right after 占 and earlier in the question.
  constexpr std::size_t LONGEST_NAME = 12;
  const py::Str before = question.slice(0, start);
  for (std::size_t length = std::min(LONGEST_NAME, word.size() - 1); length >= 2; --length) {
    const py::Str name = word.slice(1, 1 + length);
    if (names_a_member(name) && before.contains(name))
      return !names_a_member(word.slice(1 + length));
  }
  return false;
}

bool shares_of_kept_member(const py::Str& question, const planner::Spans& shares) {
  return std::ranges::any_of(shares, [&](const planner::Span& share) {
    return whole_of_kept_member(question, share.start, share.end);
  });
}

py::Str period_shares_zh(Grain grain, const std::vector<py::Dict>& metrics) {
  const GrainNames names = grain_names(grain);
  return py::format(
      "用户要求的是每{0}占所有行合计的比例：查询结果不含占比列，本次按日期逐日返回“{1}”，须先{2}把各天相加"
      "得到每{0}的数值，再以每{0}的数值除以本次全部行的合计计算占比；不得以单日数值除以合计，也不得把"
      "每{0}的数值本身当作占比汇报。",
      names.label, labels_of(metrics), names.how);
}

}  // namespace kelvra::corvane
