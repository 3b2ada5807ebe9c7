#include "ranked_periods.h"

#include <algorithm>
#include <optional>

#include "../../common/days.h"
#include "../text.h"

namespace kelvra::corvane {
namespace {

// The week, the month or the quarter ranked by its total, or the first few of them: 11月销量最高的
// 一周, 卖得最差的那个星期, 最少的一个月, 最高的一个季度, 最高的季度, 最好的月份, 最高的两周,
// 最多的3个月, 最高的一年. 过去的一周 and 最近一周 are windows, with no rank before them; a month
// with its day after it (最高的3月5号) is that day.
constexpr py::Regex RANKED_PERIOD_RE{
    "(?P<rank>最高|最多|最大|最好|最火|最旺|最强|最猛|(?P<low>最低|最少|最小|最差|最弱|最惨|最烂|最拉胯))"
    "\\s*+的\\s*+"
    "(?P<period>(?:(?:那\\s*+)?(?P<count>十[一二]?|[两二三四五六七八九]|(?:1[0-2]?|[2-9])(?![0-9]))|那\\s*+一?|一)\\s*+"
    "(?:个\\s*+)?(?:(?P<week>周|星期|礼拜)(?![末一二三四五六日天几])|"
    "(?P<month>月)(?!\\s*+(?:[0-9]|[一二三四五六七八九十]{1,3}\\s*+[日号]))|"
    "(?P<quarter>季度)|(?P<year>年)(?![0-9一二三四五六七八九十]|\\s*+[以来内度中底初]))|(?P<months>月份)|"
    "(?P<quarters>季度))"};
// The periods ranked asked again with their count after the rank: 最高的两周分别是哪两周.
constexpr py::Regex ASKED_AGAIN_RE{
    "哪\\s*+(?:[两二三四五六七八九]|十[一二]?|(?:1[0-2]?|[2-9])(?![0-9]))\\s*+(?:个\\s*+)?"
    "(?:(?P<week>周|星期|礼拜)(?![末一二三四五六日天几])|(?P<month>月)|(?P<quarter>季度))"};
// The months asked for after a rank, which make a number before 月 there their count: 最高的3月是
// 哪几个月, 最高的3月分别是哪3个月. The time reader reads them alike.
constexpr py::Regex MONTHS_ASKED_AFTER_RE{
    "[^，。,;；!?！？\\n]{0,16}?哪\\s*+(?:几|些|[两二三四五六七八九十]|1[0-2]?|[2-9])\\s*+"
    "(?:个\\s*+)?月"};
// The count of periods ranked, up to twelve, as RANKED_PERIOD_RE reads it: 两, 三, 十二, 1, 3, 12.
constexpr std::u32string_view COUNT_WORDS = U"一二三四五六七八九";

std::size_t periods_counted(const py::Str& count);

// A month or a quarter written right after its number, with no 个 between, that the time reader
// takes for the month or the quarter it names: 最高的1月 and 最高的一月 are January, 最高的3月 and
// 最高的3月份 March, 卖得最火的十一月 November, 最好的二月 February, 最高的三季度 and 最高的2季度
// the quarter. 两 names no month: 最高的两月 and 最高的三个月 are so many months, as a number
// other than one is where the months are asked for after it (最高的3月是哪几个月), or where the
// month lies outside the window's months (下半年销量最高的3月: the half's three highest).
bool names_the_period(const py::Match& ranked, const planner::Text& question,
                      const py::Str& written, const WindowMonths& months) {
  const std::size_t end = ranked.end("period");
  const planner::TextView period(question.data() + ranked.start("period"),
                                 end - ranked.start("period"));
  if (period.find(U'个') != planner::TextView::npos || period.front() == U'那') return false;
  if (ranked.group("quarter"))
    return !ranked.group("count") || (question[ranked.start("count")] != U'两' &&
                                      periods_counted(*ranked.group("count")) <= 4);
  if (!ranked.group("month")) return false;
  if (end < question.size() && question[end] == U'份') return true;
  if (!ranked.group("count")) return true;
  if (question[ranked.start("count")] == U'两') return false;
  const std::size_t count = periods_counted(*ranked.group("count"));
  return (count == 1 || !MONTHS_ASKED_AFTER_RE.match(written, end)) && !months.counts(count) &&
         !months.left_to_rank(count, ranked.start("period"));
}

Grain ranked_grain(const py::Match& ranked) {
  if (ranked.group("week")) return Grain::week;
  if (ranked.group("month") || ranked.group("months")) return Grain::month;
  return ranked.group("year") ? Grain::year : Grain::quarter;
}

std::size_t periods_counted(const py::Str& count) {
  const planner::Text written = count.code_points();
  if (written.front() == U'十')
    return 10 + (written.size() > 1 ? COUNT_WORDS.find(written[1]) + 1 : 0);
  if (written.front() == U'两') return 2;
  if (written.front() >= U'0' && written.front() <= U'9') {
    std::size_t value = 0;
    for (const char32_t digit : written) value = 10 * value + (digit - U'0');
    return value;
  }
  return COUNT_WORDS.find(written.front()) + 1;
}

}  // namespace

WindowMonths window_months(const std::optional<py::Dict>& scope) {
  using namespace std::chrono;
  WindowMonths months;
  if (!scope || scope->get("is_default").truthy() || scope->get("unbounded").truthy())
    return months;
  const auto first = planner::day_of(scope->get("start"));
  const auto last = planner::day_of(scope->get("end"));
  if (!first || !last || *last < *first) return months;
  months.label_zh = text_of(scope->get("label_zh"));
  if (const auto aside = months.label_zh.find(py::Str("（")))
    months.label_zh = months.label_zh.slice(0, *aside);
  months.first = *first;
  months.last = *last;
  // Every month from the first day's to the last day's is held, the compared period's too; a year
  // or more holds them all.
  const auto hold = [&](sys_days from, sys_days to, bool window) {
    const year_month end{year_month_day{to}.year(), year_month_day{to}.month()};
    year_month month{year_month_day{from}.year(), year_month_day{from}.month()};
    for (unsigned step = 0; month <= end && step < 12; ++step, month += std::chrono::months{1}) {
      months.held.set(unsigned(month.month()));
      if (window) ++months.spanned;
    }
  };
  hold(*first, *last, true);
  if (const auto consumed = scope->get("consumed_spans").try_as<py::List>()) {
    for (const py::Object& item : *consumed) {
      const auto span = item.try_as<py::List>();
      if (!span || span->size() != 2) continue;
      months.read.push_back({static_cast<std::size_t>(py::Int::of((*span)[0]).value()),
                             static_cast<std::size_t>(py::Int::of((*span)[1]).value())});
    }
  }
  const py::Dict compared = dict_at(*scope, "comparison");
  const auto from = compared.empty() ? std::nullopt : planner::day_of(compared.get("start"));
  const auto to = compared.empty() ? std::nullopt : planner::day_of(compared.get("end"));
  if (from && to && *from <= *to) hold(*from, *to, false);
  return months;
}

std::optional<py::Str> month_counted_after_rank_zh(const py::Str& normalized_question,
                                                   const TimeBreakdown& breakdown,
                                                   const WindowMonths& months) {
  if (!breakdown.counted_month || breakdown.grain != Grain::month) return std::nullopt;
  const auto ranked = RANKED_PERIOD_RE.match(normalized_question, breakdown.counted_month->start);
  if (!ranked || !ranked->group("count")) return std::nullopt;
  const py::Str month = normalized_question.slice(ranked->start("period"), ranked->end("period"));
  const std::size_t count = periods_counted(*ranked->group("count"));
  if (count < months.held.size() && months.held[count])
    return py::format(
        "排名词之后的「{}」读作「{}」（{} 至 {}）中{}的 {} 个月，不是{}本身：原文先写了这段时间，又在所问字段的"
        "各行之中排名，只查一个月就无从排名；作答时须写明是这样理解的。",
        month, months.label_zh, planner::iso(months.first), planner::iso(months.last),
        *ranked->group("rank"), count, month);
  return py::format(
      "排名词之后的「{}」不在「{}」（{} 至 {}）之内，读作其中{}的 {} 个月，不是{}本身；作答时须写明是这样理解的。",
      month, months.label_zh, planner::iso(months.first), planner::iso(months.last),
      *ranked->group("rank"), count, month);
}

py::Str period_named_after_rank(const py::Str& normalized_question, const WindowMonths& months) {
  const planner::Text question = normalized_question.code_points();
  for (const py::Match& ranked : RANKED_PERIOD_RE.find_all(normalized_question)) {
    if (!names_the_period(ranked, question, normalized_question, months)) continue;
    const std::size_t end = ranked.end("period");
    return normalized_question.slice(
        ranked.start("period"), end + (end < question.size() && question[end] == U'份' ? 1 : 0));
  }
  return {};
}

std::size_t months_the_period_may_count(const py::Str& named) {
  const planner::Text text = named.code_points();
  if (text.size() != 2 || text[1] != U'月') return 0;
  const std::size_t count =
      text[0] >= U'2' && text[0] <= U'9' ? text[0] - U'0' : COUNT_WORDS.find(text[0]) + 1;
  return count >= 2 && count <= 9 ? count : 0;
}

py::Str period_named_after_rank_zh(const py::Str& named, const std::optional<py::Dict>& scope) {
  py::Str label =
      scope && !scope->get("is_default").truthy() ? text_of(scope->get("label_zh")) : py::Str();
  if (const auto aside = label.find(py::Str("（"))) label = label.slice(0, *aside);
  return py::format(
      "排名词之后的「{}」读作{}这一个时段本身，不是排名靠前的几个时段：本次只查它的合计，没有在各时段之间"
      "排名，作答时须写明是这样理解的；如要看排名靠前的几个月或季度，请写明个数，如“最高的3个月”，"
      "如要看哪个时段最高，请写“哪个月最高”或“哪个季度最高”。",
      named, label);
}

py::Str period_named_after_rank_compared_zh(const py::Str& named) {
  return py::format(
      "排名词之后的「{}」读作这一个时段本身，不是排名靠前的几个时段：本次比较的是它与另一期的合计，作答时须写明"
      "是这样理解的；如要看排名靠前的几个月或季度，请写明个数，如“最高的3个月”。",
      named);
}

std::optional<planner::Span> periods_ranked_at(const py::Str& normalized_question, Grain grain,
                                               const WindowMonths& months) {
  const planner::Text question = normalized_question.code_points();
  for (const py::Match& ranked : RANKED_PERIOD_RE.find_all(normalized_question)) {
    const Grain found = ranked_grain(ranked);
    if (found == grain && !names_the_period(ranked, question, normalized_question, months))
      return planner::Span{ranked.start(), ranked.end("period")};
  }
  return std::nullopt;
}

void read_ranked_periods(const py::Str& normalized_question, const planner::Spans& skipped,
                         const WindowMonths& months, TimeBreakdown& breakdown) {
  const planner::Text question = normalized_question.code_points();
  // The count asked at each end, each read for its own: 最高的一个月和最低的两个月.
  std::size_t highest = 0, lowest = 0;
  const auto count_end = [&](const py::Match& ranked) {
    const std::size_t count = ranked.group("count") ? periods_counted(*ranked.group("count")) : 1;
    (ranked.group("low") ? lowest : highest) = count;
  };
  for (const py::Match& ranked : RANKED_PERIOD_RE.find_all(normalized_question)) {
    const planner::Span found{ranked.start("period"), ranked.end("period")};
    const Grain grain = ranked_grain(ranked);
    if (!breakdown.totals.empty() ||
        names_the_period(ranked, question, normalized_question, months) ||
        std::ranges::any_of(skipped,
                            [&](const planner::Span& outer) { return inside(found, outer); }))
      continue;
    // 下半年销量最高的3月: a month that the window's months alone make a count, which is told.
    const auto tell_counted = [&] {
      if (!breakdown.counted_month && names_the_period(ranked, question, normalized_question, {}))
        breakdown.counted_month = planner::Span{ranked.start(), ranked.end("period")};
    };
    if (breakdown.grain == Grain::none) {
      breakdown.grain = grain;
      breakdown.word = found;
      if (ranked.group("count")) breakdown.ranked = periods_counted(*ranked.group("count"));
      count_end(ranked);
      tell_counted();
    } else if (breakdown.grain == grain && !breakdown.average) {
      // 最差的两个月分别是几月: the months asked after the rank are those ranked.
      breakdown.again.push_back(found);
      if (ranked.group("count")) breakdown.ranked = periods_counted(*ranked.group("count"));
      count_end(ranked);
      tell_counted();
    } else if (breakdown.grain > grain && breakdown.grain <= Grain::year && !breakdown.average &&
               breakdown.word.end <= found.start &&
               (question[breakdown.word.start] == U'每' ||
                question[breakdown.word.start] == U'各')) {
      // 每个月销量最高的一周: the weeks are ranked inside each month.
      breakdown.within = breakdown.grain;
      breakdown.again.push_back(breakdown.word);
      breakdown.grain = grain;
      breakdown.word = found;
      if (ranked.group("count")) breakdown.ranked = periods_counted(*ranked.group("count"));
    } else if (breakdown.grain == Grain::day && !breakdown.average &&
               breakdown.word.start >= found.end && question[breakdown.word.start] == U'哪') {
      // 销量最低的一周是哪几天: the days asked after it are those of the week ranked.
      breakdown.again.push_back(breakdown.word);
      breakdown.grain = grain;
      breakdown.word = found;
    }
  }
  if (highest > 0 && lowest > 0) breakdown.ends = {highest, lowest};
  if (breakdown.ranked < 2) return;
  for (const py::Match& asked : ASKED_AGAIN_RE.find_all(normalized_question)) {
    const Grain grain = asked.group("week")    ? Grain::week
                        : asked.group("month") ? Grain::month
                                               : Grain::quarter;
    if (grain == breakdown.grain && breakdown.word.end <= asked.start())
      breakdown.again.push_back({asked.start(), asked.end()});
  }
}

}  // namespace kelvra::corvane
