#include "whole_period.h"

#include "../../common/days.h"
#include "../text.h"
#include "average.h"
#include "grain.h"
#include "period_counts.h"
#include "ranked_periods.h"

namespace kelvra::corvane {
namespace {

// Whether the window is one period of the grain from its first day, up to its last or to today:
// 上月 of 月销量, 上周 of 周销量.
bool one_period_of(const py::Dict& scope, Grain grain) {
  if (grain == Grain::none || grain == Grain::day || grain == Grain::unspecified) return false;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *end < *start) return false;
  const Period period = period_holding(*start, grain, sunday_weeks(scope));
  return *start == period.first && (*end == period.last || (*end >= *today && *end < period.last));
}

}  // namespace

bool window_is_one_period(const std::optional<py::Dict>& scope, const TimeBreakdown& breakdown) {
  // Only 月 or 周 written bare before a figure (月销量): 哪个月 and 每个月 ask of periods.
  return !breakdown.average && breakdown.word.end == breakdown.word.start + 1 && scope &&
         !scope->get("comparison").truthy() && list_at(*scope, "periods").empty() &&
         one_period_of(*scope, breakdown.grain);
}

// The names the ask gives periods of each grain: one of them, all of them, and spans of them to
// set the one asked against: those of the running year (or month, for days) so far, and the
// latest ones.
struct PeriodWords {
  Grain grain;
  const char* one;
  const char* each;
  const char* kind;
  const char* so_far;
  const char* latest;
  std::int64_t shortest;  // the fewest days such a period has
};
constexpr PeriodWords PERIOD_WORDS[] = {
    {Grain::week, "一周", "各周", "周", "今年以来的各周", "最近8周", 7},
    {Grain::month, "一个月", "各月", "月份", "今年以来的各月", "最近6个月", 28},
    {Grain::quarter, "一个季度", "各季度", "季度", "今年的各季度", "最近4个季度", 90},
    {Grain::year, "一年", "各年", "年份", "往年的各年", "最近3年", 365},
};
constexpr PeriodWords DAY_WORDS{Grain::day, "一天", "各天", "日子", "本月的各天", "最近30天", 1};

// The spans offered to set the window against. The running year or month so far is offered
// only where it holds the window and more than one period: on 1 January 今年以来的各月 is
// 今年 again. Years are set against the years before.
py::Str spans_offered(const py::Dict& scope, std::chrono::sys_days start,
                      const PeriodWords& words) {
  const auto today = day_of(scope.get("reference_date"));
  // 往年的各年 are the years before this one, never this year again.
  if (!today || words.grain == Grain::year) return py::format("{}、{}", words.so_far, words.latest);
  const std::chrono::year_month_day now{*today};
  const bool days = words.grain == Grain::day;
  const std::chrono::sys_days opening{now.year() / (days ? now.month() : std::chrono::January) /
                                      std::chrono::day{1}};
  const bool several =
      days ? *today > opening
           : period_holding(opening, words.grain, sunday_weeks(scope)).last < *today;
  if (start >= opening && start <= *today && several)
    return py::format("{}、{}", words.so_far, words.latest);
  return py::Str(words.latest);
}

// Days ranked by their totals: 最高的一天, 最多的那天, 最好的日子; not 天猫, 天数 or 日本.
constexpr py::Regex RANKED_DAY_RE{
    "最[高多大好低少小差]\\s*+的\\s*+(?:那\\s*+)?(?:一\\s*+)?(?:天(?![猫数])|日子)"};
// A place among others: 最高, 最少, 第一, 排名.
constexpr py::Regex PLACE_WORD_RE{"最[高多大好低少小差]|第一|排名|名次"};
// A place asked yes or no: 是不是最高, 是否第一, 算不算最多, 最高吗, 最差吗, 是第一吗, 第一名吗.
constexpr py::Regex WHETHER_RE{
    "是不是|是否|算不算|算是|(?:最[高多大好低少小差]|第一\\s*+名?)\\s*+(?:的\\s*+)?吗"};

namespace {

// Whether the grain is asked with 哪 (哪个月销量最高, 哪周卖得最多, 哪天最高): which of its
// periods holds the place.
bool asked_which(const py::Str& normalized_question, const TimeBreakdown& breakdown) {
  if (breakdown.word.end <= breakdown.word.start) return false;
  return normalized_question.code_points()[breakdown.word.start] == U'哪';
}

// The ask where the window is the one period asked of its place among its kind.
py::Str lone_period_asked_zh(const py::Dict& scope, std::chrono::sys_days start,
                             std::chrono::sys_days end, const PeriodWords& words,
                             const py::Str& normalized_question, planner::Span ranked) {
  py::Str label = text_of(scope.get("label_zh"));
  if (const auto aside = label.find(py::Str("（"))) label = label.slice(0, *aside);
  // 今年 on 1 January: the year so far, shorter than one of the periods ranked.
  const auto today = day_of(scope.get("reference_date"));
  const py::Str so_far = today && *today == end && (end - start).count() + 1 < words.shortest
                             ? py::format("到今天（{}）为止", planner::iso(*today))
                             : py::Str("");
  return py::format(
      "用户问的是「{0}」（{1} 至 {2}）在{3}之中的名次（「{4}」），但所问时间{8}只有「{0}」这{5}，只查它无从与其他"
      "{7}相比：请说明要把「{0}」与哪些{7}相比，如{6}",
      label, planner::iso(start), planner::iso(end), words.each,
      normalized_question.slice(ranked.start, ranked.end), words.one,
      spans_offered(scope, start, words), words.kind, so_far);
}

}  // namespace

std::optional<py::Str> lone_period_ranked_zh(const std::optional<py::Dict>& scope,
                                             const TimeBreakdown& breakdown,
                                             const py::Str& normalized_question,
                                             const WindowMonths& months,
                                             const std::function<bool()>& members_named) {
  if (!scope || breakdown.average || breakdown.within != Grain::none ||
      scope->get("is_default").truthy() || scope->get("comparison").truthy() ||
      !list_at(*scope, "periods").empty())
    return std::nullopt;
  const auto start = day_of(scope->get("start"));
  const auto end = day_of(scope->get("end"));
  if (!start || !end || *end < *start) return std::nullopt;
  // 昨天是不是最高的一天: a day ranked among days, where the window is that day alone; 昨天哪天
  // 卖得最多 likewise.
  const bool which = asked_which(normalized_question, breakdown);
  if (*start == *end && (breakdown.grain == Grain::none || breakdown.grain == Grain::day)) {
    if (const auto day = RANKED_DAY_RE.search(normalized_question))
      return lone_period_asked_zh(*scope, *start, *end, DAY_WORDS, normalized_question,
                                  planner::Span{day->start(), day->end()});
    if (which && breakdown.grain == Grain::day)
      return lone_period_asked_zh(*scope, *start, *end, DAY_WORDS, normalized_question,
                                  breakdown.word);
  }
  const auto words = std::ranges::find(PERIOD_WORDS, breakdown.grain, &PeriodWords::grain);
  if (words == std::end(PERIOD_WORDS)) return std::nullopt;
  // 上周, 11月, 本月 to today: one period from its first day; 最近7天 is no longer than a week.
  const std::int64_t days = (*end - *start).count() + 1;
  if (!one_period_of(*scope, breakdown.grain) && days > words->shortest) return std::nullopt;
  // 最高的一周 ranks weeks; 各月里是不是最高 asks the window's place among the months it names,
  // where no member is named whose place it may ask instead (本季度九部季度销量是不是最多).
  auto ranked = periods_ranked_at(normalized_question, breakdown.grain, months);
  // 上个月哪个月销量最高, 上周哪周最高: which of one period.
  if (!ranked && which) ranked = breakdown.word;
  if (!ranked && PLACE_WORD_RE.search(normalized_question) &&
      WHETHER_RE.search(normalized_question) && !members_named())
    ranked = breakdown.word;
  if (!ranked) return std::nullopt;
  return lone_period_asked_zh(*scope, *start, *end, *words, normalized_question, *ranked);
}

std::optional<py::Str> lone_window_placed_zh(const std::optional<py::Dict>& scope,
                                             const py::Str& normalized_question,
                                             const py::Str& rank_written) {
  if (!scope || scope->get("is_default").truthy() || scope->get("comparison").truthy() ||
      !list_at(*scope, "periods").empty() || !WHETHER_RE.search(normalized_question))
    return std::nullopt;
  const auto start = day_of(scope->get("start"));
  const auto end = day_of(scope->get("end"));
  if (!start || !end || *end < *start) return std::nullopt;
  py::Str label = text_of(scope->get("label_zh"));
  if (const auto aside = label.find(py::Str("（"))) label = label.slice(0, *aside);
  const PeriodWords* words = *start == *end ? &DAY_WORDS : nullptr;
  for (const PeriodWords& each : PERIOD_WORDS) {
    if (!words && one_period_of(*scope, each.grain)) words = &each;
  }
  if (!words) return std::nullopt;
  const char* kind = words->kind;
  const py::Str spans = spans_offered(*scope, *start, *words);
  return py::format(
      "用户问的是「{0}」（{1} 至 {2}）是不是{3}，但原文没有写明与哪些{4}或哪些行相比，而所问时间只有「{0}」这一段，"
      "只查它的合计无从排名：请说明要把「{0}」与哪些{4}相比，如{5}；或说明要在其中按哪个维度排名",
      label, planner::iso(*start), planner::iso(*end), rank_written, kind, spans);
}

}  // namespace kelvra::corvane
