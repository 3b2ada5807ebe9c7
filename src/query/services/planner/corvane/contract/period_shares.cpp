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

// Whether a share names no whole past 占 (占比, 各占多少, 比重): neither a member nor a total.
bool bare_share(const py::Str& share) {
  const std::optional<std::size_t> at = share.find(py::Str("占"));
  if (!at) return true;
  const py::Str whole = share.slice(*at + 1);
  for (const char32_t character : whole)
    if (py::Str("全总整所司年月季周天日").contains(py::Str(character))) return false;
  return !names_a_member(whole);
}

// 在美国站的, 在日本里的, 在美国站的销量: the whole before a share word, with 在, a name, 的,
// and the figure shared where one is written.
constexpr py::Regex WITHIN_MEMBER_RE{
    "在\\s*+(?P<whole>[^\\s，。,;；!?！？\\n在占的]{1,10}?)\\s*+(?:里面|里|当中|之中|中|内)?\\s*+的\\s*+"
    "(?:[^\\s，。,;；!?！？\\n在占的]{1,6}\\s*+)?$"};
constexpr std::size_t WITHIN_MEMBER_REACH = 18;

bool whole_within_member(const py::Str& question, const planner::Span& word) {
  const std::size_t from = word.start > WITHIN_MEMBER_REACH ? word.start - WITHIN_MEMBER_REACH : 0;
  const auto within = WITHIN_MEMBER_RE.search(question.slice(from, word.start));
  if (!within) return false;
  // 九部在星禾的占比: a shop is known by its channels, which only the filter stage binds; a
  // name there that no time word holds is such a whole as well.
  const py::Str whole = within->text("whole");
  return names_a_member(whole) || std::ranges::none_of(whole, [](char32_t character) {
           return py::Str("年月季周天日号今昨前后上下本这近").contains(py::Str(character));
         });
}

bool shares_of_kept_member(const py::Str& question, const planner::Spans& shares) {
  return std::ranges::any_of(shares, [&](const planner::Span& share) {
    return whole_of_kept_member(question, share.start, share.end);
  });
}

namespace {

// The grain of the time named in a share's whole past 占: none where it names no time,
// unspecified where it names one other than 全年, 本月, 整个季度 or the like.
Grain grain_of_whole(const py::Str& whole) {
  const py::Str units("年月季周天日");
  std::optional<std::size_t> at;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (!units.contains(py::Str(whole[i]))) continue;
    if (at) return Grain::unspecified;  // 全年12月, 去年全年
    at = i;
  }
  if (!at) return Grain::none;
  std::size_t before = *at;
  if (before > 0 && whole[before - 1] == U'个') --before;
  if (before == 0 || !py::Str("全整当本今这").contains(py::Str(whole[before - 1])))
    return Grain::unspecified;
  switch (whole[*at]) {
    case U'年': return Grain::year;
    case U'季': return Grain::quarter;
    case U'月': return Grain::month;
    case U'周': return Grain::week;
    default: return Grain::unspecified;
  }
}

}  // namespace

bool wholes_are_window(const py::Str& question, const planner::Spans& shares,
                       const std::optional<py::Dict>& scope) {
  return std::ranges::all_of(shares, [&](const planner::Span& share) {
    const py::Str word = question.slice(share.start, share.end);
    const std::optional<std::size_t> at = word.find(py::Str("占"));
    if (!at) return true;
    const Grain grain = grain_of_whole(word.slice(*at + 1));
    if (grain == Grain::none) return true;
    if (grain == Grain::unspecified || !scope) return false;
    const auto start = day_of(scope->get("start"));
    const auto end = day_of(scope->get("end"));
    const auto today = day_of(scope->get("reference_date"));
    if (!start || !end || !today) return false;
    const Period period = period_holding(*start, grain, sunday_weeks(*scope));
    return *start == period.first &&
           (*end == period.last || (*end >= *today && *end < period.last));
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
