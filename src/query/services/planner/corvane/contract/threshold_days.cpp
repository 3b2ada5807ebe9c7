// The days that a condition on a figure is asked of (11月单日销售额破2万的有几天,
// 有几天销量低于10件, 低于1.2w的日子): the rows that meet it are days, one row a day, whatever else
// the rows are by.
#include "../text.h"
#include "builder.h"
#include "no_data_days.h"

#include <span>

namespace kelvra::corvane {
namespace {

// After the condition, the rows it keeps are days: 低于1.2w的日子, 过150的是哪几天, 低于100的天数.
constexpr const char* DAYS_AFTER[] = {"日子",     "天数",   "有几天", "多少天", "几天",
                                      "哪几天",   "哪些天", "那几天", "那些天", "哪几日",
                                      "哪些日期", "哪几号", "哪些号", "的天",   "的日期"};
constexpr std::size_t DAYS_REACH = 4;  // 的, 是, 有 and blanks before those words

// Before the figure, a count or a list of the days that meet the bound: 有几天销量低于10件,
// 有多少天销售额过2万, 哪些天在途为0. 有哪天 and 有一天 ask for one day at least, which
// every_day.cpp reads.
constexpr const char* DAYS_BEFORE[] = {"有多少天", "有几天",   "多少天", "几天",
                                       "有哪几天", "有哪些天", "哪几天", "哪些天"};
// A word of one day, before the figure it bounds day by day: 单日销售额, 当天销量, 每日销售额,
// 天天销量.
constexpr const char* ONE_DAY_BEFORE[] = {"单日",   "单天", "当日", "当天",
                                          "每一天", "每日", "每天", "天天"};
constexpr std::size_t BEFORE_REACH = 2;  // 的 and blanks before the figure: 有几天的销量
// Right before a bare 几天 or 多少天, these make it a span of time, not a count: 最近几天, 这几天,
// 前几天, 过去几天.
constexpr std::u32string_view SPAN_BEFORE = U"近这那前去头后上下过";
// A count of days with 有 may stand before the member that the figure is of: 有几天九部销量低于10,
// 有多少天B0E5678901没出单. Between them, no mark that ends a clause.
constexpr const char* COUNTED_AHEAD[] = {"有多少天", "有几天", "有哪几天", "有哪些天"};
constexpr std::size_t AHEAD_REACH = 16;  // an ASIN or a channel's name, and 的
constexpr std::u32string_view CLAUSE_ENDS = U"，。,;；?？!！、";
// In English the days may stand anywhere before the condition: how many days did it sell fewer
// than 10 units, days with sales over 20000.
constexpr const char* ENGLISH_DAYS[] = {"how many days", "number of days", "which days",
                                        "what days",     "days with",      "days when",
                                        "days where",    "days on which",  "days that"};

// Days of the week picked out of the window and asked which (上个月哪几个周五销量超过100, 本月
// 哪些周一低于1万): the rows that meet the bound are those days, each one day.
constexpr py::Regex PICKED_WEEKDAYS_RE{
    "哪\\s*+(?:几个|几|些|一个|个)?\\s*+(?:周|星期|礼拜)[一二三四五六日天1-7]"};

// Before a figure, 日 names its daily value (上月日销售额低于1.2w, 加拿大站日销量, 二部日销量,
// 各渠道日销售额) where it closes no day of its own: 周日, 今日, 本日, 12日 and 星期日 are days.
// After a country's name too: 加拿大日销量.
constexpr std::u32string_view DAILY_AFTER = U" 的月年天站部门道家铺点店国大";

// Where a word of `words` ends at most BEFORE_REACH blanks or 的 before `at`, added to `days`:
// where it starts, or `at` where none does.
std::size_t add_words_before(const planner::Text& question, std::span<const char* const> words,
                             std::size_t at, Spans& days) {
  std::size_t end = at;
  while (end > 0 && at - end < BEFORE_REACH &&
         (question[end - 1] == U'的' || py::is_space(question[end - 1])))
    --end;
  const planner::TextView before = planner::TextView(question).substr(0, end);
  for (const char* word : words) {
    const planner::Text wanted = py::Str(word).code_points();
    if (!before.ends_with(wanted)) continue;
    const std::size_t start = end - wanted.size();
    const bool bare = wanted.front() == U'几' || wanted.front() == U'多';
    if (bare && start > 0 && SPAN_BEFORE.find(question[start - 1]) != std::u32string_view::npos)
      return at;
    days.push_back({start, end});
    return start;
  }
  return at;
}

// Where a word of COUNTED_AHEAD stands at most AHEAD_REACH before `at` in the same clause.
std::optional<Span> counted_ahead(const planner::Text& question, std::size_t at) {
  const std::size_t from = at > AHEAD_REACH ? at - AHEAD_REACH : 0;
  const planner::TextView near = planner::TextView(question).substr(from, at - from);
  const std::size_t clause = near.find_last_of(CLAUSE_ENDS);
  const planner::TextView same = clause == planner::TextView::npos ? near : near.substr(clause + 1);
  const std::size_t start = at - same.size();
  for (const char* word : COUNTED_AHEAD) {
    const planner::Text wanted = py::Str(word).code_points();
    if (const std::size_t found = same.rfind(wanted); found != planner::TextView::npos)
      return Span{start + found, start + found + wanted.size()};
  }
  return std::nullopt;
}

}  // namespace

Spans threshold_days(const py::Str& text, const Span& condition, const Span& figure) {
  const planner::Text question = text.code_points();
  Spans days;
  const std::size_t reach = std::min(question.size(), condition.end + DAYS_REACH);
  for (const char* word : DAYS_AFTER) {
    for (const Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (found.start >= condition.end && found.start <= reach) days.push_back(found);
    }
  }
  extend(days, english_days(text, condition));
  if (const auto picked = PICKED_WEEKDAYS_RE.search(text);
      picked && static_cast<std::size_t>(picked->end()) <= condition.start)
    days.push_back(
        {static_cast<std::size_t>(picked->start()), static_cast<std::size_t>(picked->end())});
  // 有几天单日销售额破2万: the count of days stands before the word of one day.
  const std::size_t one_day = add_words_before(question, ONE_DAY_BEFORE, figure.start, days);
  if (add_words_before(question, DAYS_BEFORE, one_day, days) == one_day) {
    if (const auto ahead = counted_ahead(question, one_day)) {
      days.push_back(*ahead);
    } else {
      // 日本站几天是0销量, 几天都是0销量: the count of days stands before a copula and a bound
      // written ahead of its figure.
      std::size_t at = condition.start;
      while (at > 0 &&
             planner::TextView(U"是为都 ").find(question[at - 1]) != planner::TextView::npos)
        --at;
      if (at < condition.start) add_words_before(question, DAYS_BEFORE, at, days);
    }
  }
  if (figure.start > 0 && question[figure.start - 1] == U'日' &&
      (figure.start == 1 ||
       DAILY_AFTER.find(question[figure.start - 2]) != std::u32string_view::npos)) {
    days.push_back({figure.start - 1, figure.start});
  }
  return days;
}

Spans one_day_words(const py::Str& text, const Spans& figures) {
  const planner::Text question = text.code_points();
  Spans days;
  for (const Span& figure : figures) add_words_before(question, ONE_DAY_BEFORE, figure.start, days);
  return days;
}

Spans english_days(const py::Str& text, const Span& condition) {
  const planner::Text question = text.code_points();
  Spans days;
  for (const char* word : ENGLISH_DAYS) {
    for (const Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (found.end <= condition.start) days.push_back(found);
    }
  }
  return days;
}

std::optional<Span> counted_days(const py::Str& text, const Spans& days) {
  for (const Span& day : days) {
    const py::Str word = text.slice(day.start, day.end);
    if (word.contains("哪") || word.contains("那")) continue;  // 哪几天 lists them
    if (word.contains("几天") || word.contains("多少天") || word.contains("天数") ||
        word.contains("how many") || word.contains("number of"))
      return day;
  }
  return std::nullopt;
}

void ContractBuilder::drop_counted_days(const Spans& counts) {
  if (fields_.metrics.empty() || fields_.unnamed_terms.empty()) return;
  if (!std::ranges::all_of(fields_.unnamed_terms, [&](const Span& term) {
        return std::ranges::any_of(counts, [&](const Span& count) { return inside(term, count); });
      }))
    return;
  fields_.unnamed_terms.clear();
  fields_.recommended_metrics.clear();
  fields_.figure_unnamed = fields_.figure_unnamed_beside_named = false;
}

py::Str unsold_days_zh(const py::Object& days_from, const py::Object& days_to) {
  return py::format(
      "{} 至 {} 之间没有行的日子在当前账号可见的数据中没有销售（按 0 计；{}），同样满足该条件："
      "回答须把这些日子一并算作满足条件的日子（问天数时一并计数）并说明这一点。",
      days_from, days_to, NO_DATA_DAYS_ZH);
}

namespace {

// 超过一半的天数销量超过100: the count's bound (`first`), then 的天数 or 的日子, then the bounded
// figure.
std::optional<DayCountBound> bound_before_days(planner::TextView question, const Span& first,
                                               const Span& second) {
  std::size_t after = first.end;
  while (after < second.start && (py::is_space(question[after]) || question[after] == U'的'))
    ++after;
  if (after == first.end) return std::nullopt;
  // 超过一半的天数, 超过一半的日子, 一半以上的天: the days whose count the bound is of.
  for (const std::u32string_view days : {U"天数", U"日子", U"天"}) {
    if (question.substr(after).starts_with(days) && after + days.size() < second.start)
      return DayCountBound{first, Span{after, after + days.size()}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<DayCountBound> day_count_bound(const py::Str& text,
                                             const std::vector<Condition>& conditions) {
  if (conditions.size() != 2) return std::nullopt;
  const Span& first = conditions.front().span;
  const Span& second = conditions.back().span;
  const planner::Text question = text.code_points();
  const std::optional<Span> counted = counted_days(text, threshold_days(text, first, first));
  if (!counted || counted->start < first.end || counted->end > second.start)
    return bound_before_days(question, first, second);
  // Only blanks, 的 and the words that ask whether it holds may stand between: 天数有没有超过15天.
  const planner::TextView between =
      planner::TextView(question).substr(counted->end, second.start - counted->end);
  constexpr std::u32string_view ASKING[] = {U"有没有", U"是不是", U"是否", U"能不能",
                                            U"有",     U"是",     U"在"};
  planner::TextView rest = between;
  while (!rest.empty() && (py::is_space(rest.front()) || rest.front() == U'的'))
    rest.remove_prefix(1);
  for (std::u32string_view word : ASKING) {
    if (rest.starts_with(word)) {
      rest.remove_prefix(word.size());
      break;
    }
  }
  if (!rest.empty()) return bound_before_days(question, first, second);
  return DayCountBound{second, std::nullopt};
}

py::Str day_count_bound_zh(const py::Str& written, std::int64_t days) {
  return py::format(
      "用户还问满足条件的天数是否{}{}：回答须先数出满足条件的天数（窗口共 {} 天，「一半」「几成」等按这 {} 天计算），"
      "再拿天数与它比较后作答（是或否），并给出天数，不得只报天数而不作判断。",
      written, bound_reading_zh(written), days, days);
}

}  // namespace kelvra::corvane
