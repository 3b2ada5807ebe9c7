#include "breakdown.h"

#include "../../common/english.h"
#include "../text.h"
#include "member_grains.h"
#include "middle_bounds.h"
#include "ranked_periods.h"

namespace kelvra::corvane {
namespace {

struct BreakdownWord {
  const char* word;
  Grain grain;
  bool average;
};

// Averages come before the breakdowns they contain: 平均每天 is no row per day.
constexpr BreakdownWord BREAKDOWN_WORDS[] = {
    {"平均每天", Grain::day, true},
    {"平均每日", Grain::day, true},
    {"每天平均", Grain::day, true},
    {"每日平均", Grain::day, true},
    {"平均一天", Grain::day, true},
    {"一天平均", Grain::day, true},
    {"日均", Grain::day, true},
    {"天均", Grain::day, true},
    {"平均每周", Grain::week, true},
    {"每周平均", Grain::week, true},
    {"平均一周", Grain::week, true},
    {"一周平均", Grain::week, true},
    {"周均", Grain::week, true},
    {"平均每月", Grain::month, true},
    {"平均每个月", Grain::month, true},
    {"每月平均", Grain::month, true},
    {"每个月平均", Grain::month, true},
    {"平均一个月", Grain::month, true},
    {"一个月平均", Grain::month, true},
    {"月均", Grain::month, true},
    {"平均每季度", Grain::quarter, true},
    {"季均", Grain::quarter, true},
    {"平均每年", Grain::year, true},
    {"年均", Grain::year, true},
    {"每天", Grain::day, false},
    {"每日", Grain::day, false},
    {"每一天", Grain::day, false},
    {"按天", Grain::day, false},
    {"按日", Grain::day, false},
    {"逐日", Grain::day, false},
    {"逐天", Grain::day, false},
    {"分天", Grain::day, false},
    {"分日", Grain::day, false},
    {"各天", Grain::day, false},
    {"天天", Grain::day, false},
    {"日日", Grain::day, false},
    {"每周", Grain::week, false},
    {"每一周", Grain::week, false},
    {"每个星期", Grain::week, false},
    {"每星期", Grain::week, false},
    {"按周", Grain::week, false},
    {"按星期", Grain::week, false},
    {"逐周", Grain::week, false},
    {"分周", Grain::week, false},
    {"各周", Grain::week, false},
    // 自然周 are the weeks of the calendar, Monday to Sunday: 按自然周, 每个自然周.
    {"每个自然周", Grain::week, false},
    {"按自然周", Grain::week, false},
    {"自然周", Grain::week, false},
    {"每个季度", Grain::quarter, false},
    {"每季度", Grain::quarter, false},
    {"按季度", Grain::quarter, false},
    {"逐季度", Grain::quarter, false},
    {"分季度", Grain::quarter, false},
    {"各季度", Grain::quarter, false},
    {"每半年", Grain::half_year, false},
    {"按半年", Grain::half_year, false},
    {"每个月份", Grain::month, false},
    {"按月份", Grain::month, false},
    {"分月份", Grain::month, false},
    {"各月份", Grain::month, false},
    {"各个月份", Grain::month, false},
    // 今年的月份里11月: the months of the window, one of which is placed among them.
    {"的月份里", Grain::month, false},
    {"的月份中", Grain::month, false},
    {"的月份当中", Grain::month, false},
    {"每个月", Grain::month, false},
    {"每一个月", Grain::month, false},
    {"每月", Grain::month, false},
    {"按月", Grain::month, false},
    {"逐月", Grain::month, false},
    {"分月", Grain::month, false},
    {"各月", Grain::month, false},
    {"各个月", Grain::month, false},
    {"每一年", Grain::year, false},
    {"每年", Grain::year, false},
    {"按年", Grain::year, false},
    {"逐年", Grain::year, false},
    {"分年", Grain::year, false},
    {"各年", Grain::year, false},
    {"趋势", Grain::unspecified, false},
    {"走势", Grain::unspecified, false},
    {"变化趋势", Grain::unspecified, false},
    {"变化", Grain::unspecified, false},
    {"变动", Grain::unspecified, false},
    {"波动", Grain::unspecified, false},
    {"起色", Grain::unspecified, false},
    {"是涨是跌", Grain::unspecified, false},
    {"涨还是跌", Grain::unspecified, false},
    {"涨了还是跌了", Grain::unspecified, false},
    {"哪一天", Grain::day, false},
    {"哪几天", Grain::day, false},
    {"哪些天", Grain::day, false},
    {"哪几日", Grain::day, false},
    {"哪些日子", Grain::day, false},
    {"哪天", Grain::day, false},
    {"哪一日", Grain::day, false},
    {"哪日", Grain::day, false},
    {"哪几周", Grain::week, false},
    {"哪几个周", Grain::week, false},
    {"哪些周", Grain::week, false},
    {"哪几个星期", Grain::week, false},
    {"哪几个礼拜", Grain::week, false},
    {"哪一周", Grain::week, false},
    {"哪周", Grain::week, false},
    {"哪个周", Grain::week, false},
    {"哪一个周", Grain::week, false},
    {"哪个星期", Grain::week, false},
    {"哪一个星期", Grain::week, false},
    {"哪个礼拜", Grain::week, false},
    {"哪一个礼拜", Grain::week, false},
    {"哪几个月", Grain::month, false},
    {"哪些月", Grain::month, false},
    {"哪个月", Grain::month, false},
    {"哪一个月", Grain::month, false},
    {"是几月", Grain::month, false},
    {"在几月", Grain::month, false},
    {"几月份", Grain::month, false},
    {"哪个季度", Grain::quarter, false},
    {"哪一个季度", Grain::quarter, false},
    {"哪几个季度", Grain::quarter, false},
    {"第几季度", Grain::quarter, false},
    {"第几个季度", Grain::quarter, false},
    {"哪一年", Grain::year, false},
    // The same in English, each a word of its own: daily is no part of dailyreport.
    {"average daily", Grain::day, true},
    {"daily average", Grain::day, true},
    {"avg daily", Grain::day, true},
    {"average per day", Grain::day, true},
    {"average weekly", Grain::week, true},
    {"weekly average", Grain::week, true},
    {"average per week", Grain::week, true},
    {"average monthly", Grain::month, true},
    {"monthly average", Grain::month, true},
    {"average per month", Grain::month, true},
    {"daily", Grain::day, false},
    {"by day", Grain::day, false},
    {"per day", Grain::day, false},
    {"each day", Grain::day, false},
    {"every day", Grain::day, false},
    {"day by day", Grain::day, false},
    {"by date", Grain::day, false},
    {"which day", Grain::day, false},
    {"best day", Grain::day, false},
    {"worst day", Grain::day, false},
    {"busiest day", Grain::day, false},
    {"slowest day", Grain::day, false},
    {"weekly", Grain::week, false},
    {"by week", Grain::week, false},
    {"per week", Grain::week, false},
    {"each week", Grain::week, false},
    {"which week", Grain::week, false},
    {"best week", Grain::week, false},
    {"worst week", Grain::week, false},
    {"monthly", Grain::month, false},
    {"by month", Grain::month, false},
    {"per month", Grain::month, false},
    {"each month", Grain::month, false},
    {"month by month", Grain::month, false},
    {"which month", Grain::month, false},
    {"best month", Grain::month, false},
    {"worst month", Grain::month, false},
    {"quarterly", Grain::quarter, false},
    {"by quarter", Grain::quarter, false},
    {"per quarter", Grain::quarter, false},
    {"yearly", Grain::year, false},
    {"by year", Grain::year, false},
    {"per year", Grain::year, false},
    {"trend", Grain::unspecified, false},
};

// A total asked for in so many words refuses a breakdown by time: 只看汇总不看每天, 给个总数就行.
constexpr const char* TOTAL_WORDS[] = {
    "只看汇总", "只看总数", "只看合计", "只要汇总", "只要总数", "只要合计",
    "给个总数", "给个合计", "给个汇总", "总数就行", "合计就行", "汇总就行",
    "总数即可", "合计即可", "汇总即可", "看总的",   "总的就行", "整体就行",
    "看整体",   "一个总数", "不看明细", "不要明细", "不用明细", "不需要明细",
};

// A day word whose 日 goes on into one of these is no breakdown: 按日元, 分日本和美国, 按日站.
constexpr std::u32string_view WORDS_OF_RI[] = {U"日元", U"日币", U"日圆", U"日本", U"日站", U"日区",
                                               U"日韩", U"日亚", U"日语", U"日文", U"日系"};
// A week word that goes on into one of these names a day, not a week: 哪个周末, 哪周一, 哪个星期天.
constexpr std::u32string_view DAY_AFTER_WEEK = U"末一二三四五六日天几";
// 每周三, 各星期天: the days of one weekday, where no count goes on from it (每周三次, 每周日均).
constexpr std::u32string_view WEEKDAYS = U"一二三四五六日天";
constexpr std::u32string_view NO_WEEKDAY_AFTER =
    U"一二三四五六七八九十百千万0123456789天日共个款名条次均位部项件单台到至~-末";
// After 日区, these keep the day: 按日区分, 按日区别.
constexpr std::u32string_view DAY_AFTER_RIQU = U"分别";

// 日, 周, 月, 季度 or 年 right after a member or a field and before a figure of sales is its value
// per day, week or month: 加拿大站日销量, 美国站周销量, 各渠道月销量, 二部日销售额, 日本日销量.
// After anything else it closes a time word of its own (上周销量, 12月销量, 周日) and is read as
// that. So right after a period of days, months, quarters or years: 本月日销售额, 上季度月销量,
// 近7天日销量, and 周 after a week (本周周销量); never 日 after 周 or 星期, which is Sunday,
// unless the weeks are counted (近两周日销量).
constexpr std::u32string_view PERIOD_ENDS = U"天月度年";
constexpr std::u32string_view SALES_AFTER[] = {U"销量", U"销售", U"销额", U"营收",
                                               U"单量", U"出单", U"订单"};
constexpr std::pair<char32_t, Grain> BARE_GRAINS[] = {{U'日', Grain::day},
                                                      {U'周', Grain::week},
                                                      {U'月', Grain::month},
                                                      {U'季', Grain::quarter},
                                                      {U'年', Grain::year}};

struct GrainLabel {
  Grain grain;
  const char* label_zh;
};
constexpr GrainLabel GRAIN_LABELS[] = {
    {Grain::day, "天"},       {Grain::week, "周"},        {Grain::month, "月"},
    {Grain::quarter, "季度"}, {Grain::half_year, "半年"}, {Grain::year, "年"},
};

// The days that a middle bound keeps, right after it: 低于日均的天, 高于平均的日子,
// 超过日均的是哪几天.
constexpr py::Regex DAYS_AFTER_MIDDLE_RE{
    "\\s*+(?:的\\s*+)?(?:是\\s*+)?(?P<days>(?:那|哪)?(?:几|些)?(?:天|日子|日期)(?![0-9])"
    "(?:\\s*+(?:有|共)?\\s*+(?:几|多少)\\s*+天)?)"};

// 近两周日销量, 最近3周日销售额: 日 after weeks counted with no 个 is a day's figure, not Sunday.
bool counted_weeks_before(planner::TextView question, std::size_t at) {
  return question[at] == U'日' && at >= 2 &&
         planner::TextView(U"两二三四五六七八九十几0123456789").find(question[at - 2]) !=
             planner::TextView::npos;
}

}  // namespace

TimeBreakdown read_time_breakdown(const py::Str& normalized_question,
                                  const std::vector<py::Str>& names, const planner::Spans& refused,
                                  const WindowMonths& months) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans skipped = refused;
  // 低于日均的天: the daily mean is the middle that the days are held to, no mean asked, and the
  // days after it are the rows.
  const std::optional<MiddleBound> middle = read_middle_bound(normalized_question);
  std::optional<planner::Span> days_after_middle;
  if (middle && !middle->value && middle->kind != MiddleBound::Kind::half) {
    skipped.push_back(middle->span);
    if (const auto days = DAYS_AFTER_MIDDLE_RE.match(normalized_question, middle->span.end))
      days_after_middle = planner::Span{days->start("days"), days->end()};
  }
  for (const py::Str& name : names) {
    if (!name.empty()) extend(skipped, planner::literal_spans(name.code_points(), question));
  }
  // An English word that goes on into a word of no breakdown is part of a name: 「Daily
  // Fresh系列」, 「Weekly Planner」; 「monthly trend」 is still by month.
  const auto starts_a_name = [&](const planner::Span& at) {
    const planner::TextView next = planner::name_word_after(question, at.end);
    return py::is_ascii_letter(question[at.start]) && !next.empty() &&
           std::ranges::none_of(BREAKDOWN_WORDS, [&](const BreakdownWord& other) {
             const planner::Text word = py::Str(other.word).code_points();
             return word.starts_with(next) &&
                    (word.size() == next.size() || word[next.size()] == U' ');
           });
  };
  // 上月均价 is last month's price: a mean that ends where a price begins (月均价) is none.
  const auto starts_a_price = [&](const planner::Span& at) {
    return at.end < question.size() && question[at.end - 1] == U'均' && question[at.end] == U'价';
  };
  const auto starts_another_word = [&](const planner::Span& at) {
    if (at.end == at.start) return false;
    const char32_t last = question[at.end - 1];
    if (question[at.start] == U'哪' && (last == U'周' || last == U'期' || last == U'拜') &&
        at.end < question.size() && DAY_AFTER_WEEK.find(question[at.end]) != DAY_AFTER_WEEK.npos)
      return true;
    // 每周三, 各星期五: one day of every week, whose days the time reader takes apart.
    if ((question[at.start] == U'每' || question[at.start] == U'各') &&
        (last == U'周' || last == U'期' || last == U'拜') && at.end < question.size() &&
        WEEKDAYS.find(question[at.end]) != WEEKDAYS.npos &&
        (at.end + 1 == question.size() ||
         NO_WEEKDAY_AFTER.find(question[at.end + 1]) == NO_WEEKDAY_AFTER.npos))
      return true;
    // 是几月几号 and 是几月份几号 ask for a day, and the month is only part of its date.
    if (planner::TextView(question).substr(at.start, at.end - at.start).find(U'几') !=
        planner::TextView::npos) {
      const std::size_t next = at.end + (at.end < question.size() && question[at.end] == U'份');
      if (next < question.size() && question[next] == U'几') return true;
    }
    if (last != U'日') return false;
    const planner::TextView rest = planner::TextView(question).substr(at.end - 1);
    return std::ranges::any_of(WORDS_OF_RI, [&](std::u32string_view word) {
      return rest.starts_with(word) &&
             !(word == U"日区" && rest.size() > word.size() &&
               DAY_AFTER_RIQU.find(rest[word.size()]) != DAY_AFTER_RIQU.npos);
    });
  };
  // Where the word stands outside every skipped passage, and where it first does.
  const auto read_all = [&](const char* word) {
    planner::Spans found;
    for (planner::Span at : planner::term_spans(py::Str(word).code_points(), question)) {
      // 近7天天天: the first 天 ends the time word, and every day is the two after it.
      if (at.end - at.start == 2 && question[at.start] == question[at.start + 1] &&
          at.end < question.size() && question[at.end] == question[at.start]) {
        ++at.start;
        ++at.end;
      }
      if (starts_a_price(at) || starts_another_word(at)) continue;
      if (std::ranges::none_of(skipped,
                               [&](const planner::Span& outer) { return inside(at, outer); }) &&
          !starts_a_name(at)) {
        found.push_back(at);
      }
    }
    return found;
  };
  const auto read = [&](const char* word) -> std::optional<planner::Span> {
    const planner::Spans found = read_all(word);
    if (found.empty()) return py::None;
    return found.front();
  };
  TimeBreakdown breakdown;
  // A total word is a refusal of its own (不看明细), which a refused passage holds.
  for (const char* word : TOTAL_WORDS) {
    const planner::Spans at = planner::literal_spans(py::Str(word).code_points(), question);
    if (!at.empty()) breakdown.totals.push_back(at.front());
  }
  for (const BreakdownWord& word : BREAKDOWN_WORDS) {
    if (!breakdown.totals.empty() && !word.average) continue;
    if (const auto found = read(word.word)) {
      breakdown.grain = word.grain;
      breakdown.average = word.average;
      breakdown.word = *found;
      break;
    }
  }
  if (breakdown.grain == Grain::none && days_after_middle) {
    breakdown.grain = Grain::day;
    breakdown.word = *days_after_middle;
  }
  for (std::size_t at = 0; breakdown.grain == Grain::none && at + 1 < question.size(); ++at) {
    const auto grain =
        std::ranges::find(BARE_GRAINS, question[at], &std::pair<char32_t, Grain>::first);
    if (grain == std::end(BARE_GRAINS)) continue;
    // At the question's start no time word ends with it: 日销量平均多少, 周销量平均是多少. Nor
    // after 的, which closes the words before it: 最近8周的周销售额, 上个月的日销量.
    const char32_t before = at == 0 ? U'\0' : question[at - 1];
    if (at > 0 && !ends_a_member(question, at) && PERIOD_ENDS.find(before) == PERIOD_ENDS.npos &&
        before != U'的' &&
        !(before == U'周' && (question[at] == U'周' || counted_weeks_before(question, at))))
      continue;
    // 月度销量, 周度销售额: the grain written with 度, which 季 is never without.
    const bool with_du = at + 1 < question.size() && question[at + 1] == U'度';
    if (question[at] == U'季' && !with_du) continue;
    const std::size_t end = with_du ? at + 2 : at + 1;
    const planner::TextView rest = planner::TextView(question).substr(end);
    const planner::Span found{at, end};
    if (std::ranges::none_of(SALES_AFTER,
                             [&](std::u32string_view word) { return rest.starts_with(word); }) ||
        std::ranges::any_of(skipped,
                            [&](const planner::Span& outer) { return inside(found, outer); }))
      continue;
    if (!breakdown.totals.empty()) break;
    breakdown.grain = grain->second;
    breakdown.word = found;
  }
  read_ranked_periods(normalized_question, skipped, months, breakdown);
  // 最近三周日销售额最高的是哪天: the day's figure beside the day a rank picks, said again.
  for (std::size_t at = 1; breakdown.grain == Grain::day && at + 1 < question.size(); ++at) {
    const planner::TextView rest = planner::TextView(question).substr(at + 1);
    if (question[at - 1] == U'周' && counted_weeks_before(question, at) &&
        std::ranges::any_of(SALES_AFTER,
                            [&](std::u32string_view word) { return rest.starts_with(word); }))
      breakdown.again.push_back({at, at + 1});
  }
  if (breakdown.grain == Grain::none) return breakdown;
  for (const BreakdownWord& word : BREAKDOWN_WORDS) {
    if (word.grain == Grain::unspecified) {
      if (const auto found = read(word.word)) breakdown.trend.push_back(*found);
    } else if (word.grain == breakdown.grain && word.average == breakdown.average) {
      extend(breakdown.again, read_all(word.word));
    }
  }
  return breakdown;
}

const char* grain_label_zh(Grain grain) {
  for (const GrainLabel& label : GRAIN_LABELS) {
    if (label.grain == grain) return label.label_zh;
  }
  return "时间";
}

}  // namespace kelvra::corvane
