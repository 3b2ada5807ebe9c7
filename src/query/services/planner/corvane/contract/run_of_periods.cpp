#include "run_of_periods.h"

#include "../../common/days.h"
#include "../text.h"
#include "breakdown.h"
#include "builder.h"
#include "changes.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

constexpr const char* RUN_TAKEN_ZH =
    "原文要逐{0}查看，但没有写明时间，默认的近30天容不下几{0}：本次按{1}（{2} 至 {3}）逐{0}查询，作答时须写明"
    "所取的时段；最后一{0}截至今天，还没有过完，只是部分数据，不得直接与之前的各{0}比较；如要其他时段，请在问"
    "题中写明。";

// Each period set against the one before or the year before (各月销量环比, 每月同比): its own
// reader steps through a window the question names, which is asked for.
constexpr py::Regex AGAINST_PERIOD_RE{"环比|同比|(?<![a-z])(?:mom|yoy|wow|qoq)(?![a-z])",
                                      py::Regex::IGNORE_CASE};

// 月销量, 各渠道年销售额: the figure of one period, which may be the latest month's as well as
// each month's, unlike 每月 or 按月.
bool figure_of_one_period(const py::Str& question, const TimeBreakdown& breakdown) {
  return breakdown.word.end == breakdown.word.start + 1 &&
         std::u32string_view(U"日周月季年").find(question.code_points()[breakdown.word.start]) !=
             std::u32string_view::npos;
}

}  // namespace

std::optional<PeriodRun> run_of_periods(Grain grain, const py::Object& today) {
  using namespace std::chrono;
  const auto day_today = planner::day_of(today);
  if (!day_today) return std::nullopt;
  // 近12个月 is read as the twelve months back from today, which cut the first month short: the
  // run is named from the first month it holds (2026年2月至今).
  const year_month_day day{*day_today};
  const year_month this_month = day.year() / day.month();
  const unsigned month = static_cast<unsigned>(day.month());
  const char* unit = nullptr;
  year_month first;
  bool whole_years = false;
  switch (grain) {
    case Grain::month: unit = "个月", first = this_month - months(11); break;
    case Grain::quarter:
      unit = "个季度", first = this_month - months((month - 1) % 3) - months(9);
      break;
    case Grain::half_year:
      unit = "个半年", first = (day.year() - years(1)) / January, whole_years = true;
      break;
    case Grain::year:
      unit = "年", first = (day.year() - years(2)) / January, whole_years = true;
      break;
    default: return std::nullopt;
  }
  const py::Str since =
      whole_years ? py::format("{}年至今", int(first.year()))
                  : py::format("{}年{}月至今", int(first.year()), unsigned(first.month()));
  return PeriodRun{unit, since, planner::iso(sys_days{first / 1}), planner::iso(*day_today)};
}

// The plan takes the run where the rows by a period are asked with no time and no other period
// set against them (九部按月的销售额趋势, 每个月的销量); a change or a step against the period
// before, or the figure of one period (月销量), keeps the ask, which offers the run.
bool ContractBuilder::takes_run_of_periods(const Question& question) {
  if (!scope_ || status_ != "planned" || guidance_.empty()) return false;
  if (unread_window(*scope_) || !scope_->get("is_default").truthy() ||
      scope_->get("comparison").truthy())
    return false;
  const TimeBreakdown breakdown =
      read_time_breakdown(question.text, {normalize(dataset_.get("display_name_zh"))},
                          question.negated, window_months_);
  // A change asked with the grain (每月销量变化) needs two periods, which are asked for; the word
  // of the grain's trend (按月的趋势, 各月走势) and of setting members side by side are no change.
  if (breakdown.average || !changes_of_periods(question.text, breakdown, true).empty() ||
      figure_of_one_period(question.text, breakdown) || AGAINST_PERIOD_RE.search(question.text))
    return false;
  const std::optional<PeriodRun> run =
      run_of_periods(breakdown.grain, scope_->get("reference_date"));
  if (!run) return false;
  py::Dict window = scope_->copy();
  window.set("start", run->start);
  window.set("end", run->end);
  window.set("label_zh",
             py::format("{}（未写明时间，按 {} 至 {} 计）", run->since, run->start, run->end));
  window.set("is_default", false);
  window.set("matched", true);
  window.set("resolution_source", "relative_expression");
  window.set("year_source", "relative");
  scope_ = std::move(window);
  append_unique(figure_notes_,
                py::format(RUN_TAKEN_ZH, run->unit, run->since, run->start, run->end));
  return true;
}

}  // namespace kelvra::corvane
