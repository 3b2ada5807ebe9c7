#include "every_day.h"

#include "../../common/figure_names.h"
#include "../text.h"
#include "average.h"
#include "counts.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// After the figure, these keep the bound on for the whole window by themselves.
constexpr std::u32string_view ALL_ALONG[] = {U"一直都", U"一直", U"始终都", U"始终",
                                             U"一贯",   U"持续", U"全程",   U"从头到尾"};
// A 都 after the figure does so after one of these: 每天可售都低于100, 连续7天销量都是0 (whose
// count is the second group).
// In English the days on end follow what they hold: no sales for 3 days in a row, 5 straight days,
// 7 consecutive days (whose count is the fourth or the fifth group). In 近7天天天 the time word
// ends on the first 天: every day is the last two.
#define DAYS_ON_END_EN                                                                                                    \
  "(?<![a-z])(?:for\\s++)?(?:(?<![0-9])([0-9]++)\\s++(?:consecutive|straight)\\s++days|(?<![0-9])([0-9]++)\\s++days\\s++" \
  "(?:in\\s++a\\s++row|straight|running))(?![a-z])"
constexpr py::Regex EACH_DAY_RE{
    "每一?天|每日|天天(?!天)|日日(?!日)|((?:连续|连着)\\s*+([0-9零〇一二两三四五六七八九十]+)\\s*+天"
    "(?:及以上|或以上|以上|或更多)?)|(" DAYS_ON_END_EN ")",
    py::Regex::IGNORE_CASE};
// What ends a clause, across which no days on end hold a bound.
constexpr py::Regex CLAUSE_BREAK_RE{"[，。,;；?？!！\\n]"};
// Before the bound, these ask for one day at least: 可售有一天低于100, 有哪天在途为0.
constexpr std::u32string_view SOME_DAY[] = {U"有哪一天", U"有那一天", U"有哪天", U"有那天",
                                            U"有一天",   U"某一天",   U"某天",   U"某日",
                                            U"任何一天", U"任意一天", U"任一天", U"曾经"};
// What may stand before 有一天 and says no more than it.
constexpr std::u32string_view AT_LEAST[] = {U"至少", U"起码"};
// The most days on end that meet a bound, asked: 连续几天, 最长连续多少天, 最多连续几天.
constexpr py::Regex LONGEST_RUN_RE{"(?:最长|最多|(?<!\\s))\\s*+连续\\s*+(?:几|多少)\\s*+天"};
// After the bound, in its clause, these ask for the days that meet it, not whether all of them do:
// 每天销量都超过100的有哪几天 lists the days past 100.
constexpr py::Regex WHICH_DAYS_RE{"哪几天|哪些天|哪几日|日子|哪些日期|哪几号|哪些号|哪天"};
// Before the bound, a count of days that must meet it, in a row or not: 有两天低于100, 至少3天为0.
constexpr py::Regex SOME_DAYS_RE{"(?:有|至少有?|起码有?)\\s*+([0-9两二三四五六七八九十]+)\\s*+天"};

}  // namespace

std::optional<EachDay> each_day_word(const py::Str& question) {
  const auto each = EACH_DAY_RE.search(question);
  if (!each) return std::nullopt;
  const bool english = each->group(3).has_value();
  const std::optional<py::Str> count =
      english ? (each->group(4) ? each->group(4) : each->group(5)) : each->group(2);
  // 连续0天 and counts past any window count no days on end: it stays unread, and is asked about.
  const std::int64_t run = count ? parse_count(*count).value_or(-1) : 0;
  return EachDay{{each->start(), each->end()}, run, english};
}

std::optional<DaysWord> unworded_days(const py::Str& question,
                                      const std::optional<EachDay>& each_day,
                                      const planner::Spans& days) {
  if (each_day && each_day->run == 0 && !days.empty() &&
      std::ranges::all_of(days,
                          [&](const planner::Span& word) { return inside(word, each_day->span); }))
    return DaysWord{each_day->span, DaysHeld::every};
  if (const auto longest = LONGEST_RUN_RE.search(question))
    return DaysWord{{longest->start(), longest->end()}, DaysHeld::longest};
  return std::nullopt;
}

std::optional<DaysWord> days_word(const py::Str& question, std::size_t from, std::size_t figure_end,
                                  std::size_t condition_end, const std::optional<EachDay>& each_day,
                                  std::int64_t window_days) {
  const planner::Text text = question.code_points();
  const planner::TextView whole = text;
  const planner::TextView between = whole.substr(figure_end, condition_end - figure_end);
  for (const std::u32string_view word : ALL_ALONG) {
    if (const auto at = between.find(word); at != planner::TextView::npos)
      return DaysWord{{figure_end + at, figure_end + at + word.size()}, DaysHeld::every};
  }
  const planner::TextView before = whole.substr(from, condition_end - from);
  // 一直可售+在途低于300: before the figures, in the bound's clause, it holds the bound too.
  for (const std::u32string_view word : ALL_ALONG) {
    const auto at = before.find(word);
    if (at == planner::TextView::npos || before.substr(at + word.size()).starts_with(U"到") ||
        CLAUSE_BREAK_RE.search(question.slice(from + at, condition_end)))
      continue;
    return DaysWord{{from + at, from + at + word.size()}, DaysHeld::every};
  }
  for (const std::u32string_view word : SOME_DAY) {
    const auto at = before.find(word);
    if (at == planner::TextView::npos) continue;
    // 至少有一天, 起码有一天: one day at least, as 有一天 says.
    std::size_t start = at;
    const planner::TextView ahead = before.substr(0, planner::skip_blanks_back(before, at));
    for (const std::u32string_view bound : AT_LEAST) {
      if (word.starts_with(U"有") && ahead.ends_with(bound)) start = ahead.size() - bound.size();
    }
    return DaysWord{{from + start, from + at + word.size()}, DaysHeld::some};
  }
  if (const auto days = SOME_DAYS_RE.search(question, from); days && days->end() <= condition_end) {
    const std::int64_t count = parse_count(days->text(1)).value_or(0);
    const planner::Span span{days->start(), days->end()};
    if (count < 1 || count > window_days) return DaysWord{span, DaysHeld::beyond, count};
    // 这周有3天低于10 over a week of three days: every one of them, of which today, not over,
    // is left out.
    if (count == window_days) return DaysWord{span, DaysHeld::every};
    return DaysWord{span, DaysHeld::some, count};
  }
  if (!each_day) return std::nullopt;
  if (const auto which = WHICH_DAYS_RE.search(question, condition_end);
      which && !CLAUSE_BREAK_RE.search(question.slice(condition_end, which->start())))
    return std::nullopt;
  const auto both = between.find(U'都');
  planner::Span word{figure_end + both, figure_end + both + 1};
  if (both == planner::TextView::npos || each_day->span.end > word.start) {
    // 连续3天销量为0, 销量连着3天低于10: the days on end written before the bound hold it on
    // those days, with no 都 after them.
    // no sales for 3 days in a row: in English the days on end follow the bound, in its clause.
    const bool trailing =
        each_day->trails && each_day->span.start >= condition_end &&
        !CLAUSE_BREAK_RE.search(question.slice(condition_end, each_day->span.start));
    if (each_day->run == 0 ||
        (!trailing && (each_day->span.start < from || each_day->span.end > condition_end)))
      return std::nullopt;
    if (each_day->run < 0 || each_day->run > window_days)
      return DaysWord{each_day->span, DaysHeld::beyond, each_day->run};
    word = each_day->span;
  }
  if (each_day->run == 0) return DaysWord{word, DaysHeld::every};
  // 最近7天连续7天都是0: the run is the window.
  if (each_day->run == window_days) return DaysWord{word, DaysHeld::every, 0, each_day->span};
  if (each_day->run < 0 || each_day->run > window_days) return std::nullopt;
  return DaysWord{word, DaysHeld::run, each_day->run, each_day->span};
}

std::optional<DaysWord> state_days(const py::Str& question, std::int64_t window_days) {
  const std::optional<EachDay> each_day = each_day_word(question);
  // 超过5天没出单, 有3天以上断货: that many days of the window, on end or not; past 5 is 6.
  if (const auto counted = days_of_state(question); counted && !(each_day && each_day->run)) {
    const std::int64_t days = counted->days + (counted->over ? 1 : 0);
    if (days == window_days) return DaysWord{counted->span, DaysHeld::every};
    return DaysWord{counted->span, days > window_days ? DaysHeld::beyond : DaysHeld::some, days};
  }
  if (auto held = days_word(question, 0, 0, question.size(), each_day, window_days)) return held;
  if (const auto longest = LONGEST_RUN_RE.search(question))
    return DaysWord{{longest->start(), longest->end()}, DaysHeld::longest};
  // 天天断货, 每天都没出单 (whose 都 days_word reads): every day of the window.
  if (each_day && each_day->run == 0) return DaysWord{each_day->span, DaysHeld::every};
  return std::nullopt;
}

namespace {

// A state that is its own bound on each day: no sale (没出单, 零销量) or no sellable stock (断货).
#define NOTHING_DAY                                                                                 \
  "没出单|没有出单|没出过单|没卖出?去?|没有卖出?去?|没动销|没有动销|没销量|没有销量|无销量|零销量|" \
  "0销量|没订单|没有订单|断货|缺货|无货|没货|没库存|没有库存|为\\s*+0|是\\s*+0|为零|是零"
// 连续7天, 连着7天, whose count is the first group, and the words after it in its clause that
// hold a bound on those days: 都 or 一直, a state that is a bound itself, or a bound written
// after the figure (连续3天销量低于5件).
constexpr py::Regex RUN_RE{
    "(?:连续|连着)\\s*+([0-9零〇一二两三四五六七八九十]+)\\s*+天(?:及以上|或以上|以上|或更多)?"};
constexpr py::Regex HELD_IN_CLAUSE_RE{
    "[^，。,;；?？!！]*?(?:都|一直|始终|低于|少于|小于|不足|不够|不满|不到|没到|高于|多于|大于|超过|" NOTHING_DAY
    ")"};
// 超过30天没出单, 30天以上没卖, 一周没出单, 断货超过7天, 断货天数超过7天: the days counted back
// from yesterday over which the state held, whose count and unit are the first two groups (written
// before the state) or the next two (after it). A count after 第 or 连续 is a day or days on end of
// the window, and one after 最近, 过去 or 上 (最近 7 天 too) the window itself.
// 至少有, 起码有: the days of the window counted, as 有 alone says.
constexpr py::Regex SOME_OF_THE_DAYS_RE{"^(?:至少|起码)\\s*+有"};
#define DAYS_COUNT "([0-9零〇一二两三四五六七八九十]++)\\s*+(天|周|星期|个?礼拜|个多?月)"
constexpr py::Regex DAYS_OF_NOTHING_RE{
    "(?:(?:超过|超出|多于|大于|(?:至少|起码)\\s*+有?|满|已经|已)\\s*+|(?<![第续着近去前这上本今0-9零〇一二两三四五六七八九十])"
    "(?<![第续着近去前这上本今]\\s))" DAYS_COUNT
    "(?:以上|多|以内|内)?\\s*+(?:都|一直|还|也)?\\s*+(?:" NOTHING_DAY ")|(?:" NOTHING_DAY
    ")\\s*+(?:的?天数\\s*+)?(?:已经|已)?\\s*+(?:超过|超出|多于|大于|至少|满)?\\s*+" DAYS_COUNT
    "(?:以上|多)?"};
#undef DAYS_COUNT
// 连续几天没出单: the most days on end of a state, asked with no time written.
constexpr py::Regex LONGEST_NOTHING_RE{
    "(?:最长|最多)?\\s*+(?:连续|连着)\\s*+(?:几|多少)\\s*+天\\s*+(?:都|一直)?\\s*+(?:" NOTHING_DAY
    ")"};
#undef NOTHING_DAY
constexpr py::Regex RUN_EN_RE{DAYS_ON_END_EN, py::Regex::IGNORE_CASE};
#undef DAYS_ON_END_EN
// The states of no sale in English, which the days on end follow.
constexpr py::Regex NOTHING_EN_RE{
    "(?<![a-z])(?:(?:no|zero|0)\\s++(?:sales|units\\s++sold)|sold\\s++nothing|not\\s++sold)(?![a-z])",
    py::Regex::IGNORE_CASE};
// The most days on end read as a window of their own: the default window's length; and the most
// days counted back over which a state held (超过30天没出单), a year's.
constexpr std::int64_t LONGEST_RUN = 30;
constexpr std::int64_t MAX_DAYS_BACK = 366;

// The days of one unit of 一周, 一个月 (thirty, as the default window counts a month) or 3天.
std::int64_t unit_days(const py::Str& unit) {
  if (unit.contains("月")) return 30;
  if (unit.contains("周") || unit.contains("星期") || unit.contains("礼拜")) return 7;
  return 1;
}

}  // namespace

std::optional<StateDays> days_of_state(const py::Str& question) {
  const auto found = DAYS_OF_NOTHING_RE.search(question);
  if (!found) return std::nullopt;
  const int first = found->group(1) ? 1 : 3;
  const std::optional<std::int64_t> count = parse_count(found->text(first));
  if (!count || *count < 1 || *count > MAX_DAYS_BACK) return std::nullopt;
  const std::int64_t days = *count * unit_days(found->text(first + 1));
  if (days > MAX_DAYS_BACK) return std::nullopt;
  const py::Str written = found->text();
  const bool over = written.contains("超过") || written.contains("超出") ||
                    written.contains("多于") || written.contains("大于");
  // 有3天没出单, 至少有一天断货 and 断货天数超过7天 count days of a window; they say nothing of
  // which window.
  const bool counted =
      (found->start() > 0 && question.code_points()[found->start() - 1] == U'有') ||
      written.contains("天数") || SOME_OF_THE_DAYS_RE.search(written).has_value();
  return StateDays{{found->start(), found->end()}, days, over, counted};
}

namespace {

// The `days` complete days up to yesterday: today is not over, and may have no row yet.
std::optional<py::Dict> days_to_yesterday(std::int64_t days, std::size_t from, std::size_t to) {
  const auto window = parse_window(py::format("最近{}天", days));
  if (!window || !window->get("matched").truthy()) return std::nullopt;
  const auto start = day_of(window->get("start"));
  const auto end = day_of(window->get("end"));
  if (!start || !end) return std::nullopt;
  py::Dict read = *window;
  read.set("start", iso(*start - std::chrono::days{1}));
  read.set("end", iso(*end - std::chrono::days{1}));
  read.set("label_zh", py::format("截至昨天的最近{}天", days));
  read.set("consumed_spans", py::List{py::List{from, to}});
  return read;
}

}  // namespace

std::optional<RunWindow> run_as_window(const py::Str& written, const py::Dict& scope) {
  if (!is_text(scope.get("resolution_source"), "default_window")) return std::nullopt;
  // Each form is looked for once, so that the question is read once.
  if (const auto over = days_of_state(written)) {
    // 有3天没出单 counts days of a window, which the question does not name.
    if (over->counted) return std::nullopt;
    const std::int64_t days = over->days;
    const auto read = days_to_yesterday(days, over->span.start, over->span.end);
    if (!read) return std::nullopt;
    return RunWindow{
        *read,
        py::format(
            "原文「{}」没有另写时间范围，本次按截至昨天的最近 {} 天（{} 至 {}，今天尚未结束，不计入）"
            "整段都是这种状态理解，即从昨天往前数至少 {} 天都如此：回答须说明这一点；要看更长或"
            "更短的天数，须写明天数后重新查询。",
            written.slice(over->span.start, over->span.end), days, read->get("start"),
            read->get("end"), days),
        true, over->span};
  }
  if (const auto longest = LONGEST_NOTHING_RE.search(written)) {
    const auto read = days_to_yesterday(LONGEST_RUN, longest->start(), longest->end());
    if (!read) return std::nullopt;
    return RunWindow{
        *read,
        py::format(
            "原文「{}」没有写明时间范围，本次在截至昨天的最近 {} 天（{} 至 {}，今天尚未结束，不计入）"
            "里逐日查看：回答须说明这一点，并写明最长一段是否一直持续到 {}（即到最近一天仍是如此）；"
            "持续到窗口第一天 {} 的，实际天数可能更长，须说明只查了这 {} 天。",
            longest->text(), LONGEST_RUN, read->get("start"), read->get("end"), read->get("end"),
            read->get("start"), LONGEST_RUN),
        false,
        {longest->start(), longest->end()}};
  }
  std::optional<py::Match> run = RUN_RE.search(written);
  if (run && !HELD_IN_CLAUSE_RE.match(written, run->end())) run.reset();
  std::optional<py::Str> count = run ? run->group(1) : std::nullopt;
  // no sales for 3 days in a row: the state stands before the days on end, in their clause.
  if (!run) {
    run = RUN_EN_RE.search(written);
    const std::optional<py::Match> state = run ? NOTHING_EN_RE.search(written) : std::nullopt;
    if (!state || state->end() > run->start() ||
        CLAUSE_BREAK_RE.search(written.slice(state->end(), run->start())))
      return std::nullopt;
    count = run->group(1) ? run->group(1) : run->group(2);
  }
  const std::optional<std::int64_t> days = count ? parse_count(*count) : std::nullopt;
  if (!days || *days < 2 || *days > MAX_DAYS_BACK) return std::nullopt;
  const auto read = days_to_yesterday(*days, run->start(), run->end());
  if (!read) return std::nullopt;
  const py::Str note = py::format(
      "原文「{}」没有写明是哪段时间，本次按截至昨天的最近 {} 天（{} 至 {}，今天尚未结束，不计入）理解："
      "回答须说明这一点；若要在更长的时间里找连续 {} 天，须写明时间范围后重新查询。",
      run->text(), *days, read->get("start"), read->get("end"), *days);
  return RunWindow{*read, note, false, {run->start(), run->end()}};
}

namespace {

// The sold-at-all word right after a word of every day that ends at `from` (每天都有出单,
// 天天有卖); none where another word stands there.
std::optional<planner::Span> sold_after(const py::Str& question, std::size_t from) {
  const planner::Text text = question.code_points();
  const planner::TextView view(text);
  std::size_t at = planner::skip_blanks(view, from);
  if (view.substr(at).starts_with(U"都")) at = planner::skip_blanks(view, at + 1);
  for (const std::u32string_view word : planner::figure_names::SOLD_AT_ALL_NAMES) {
    if (view.substr(at).starts_with(word)) return planner::Span{at, at + word.size()};
  }
  return std::nullopt;
}

}  // namespace

py::Str sold_every_day(const py::Str& question, const DaysWord& held, std::size_t bound) {
  if (held.held != DaysHeld::every) return {};
  const auto sold = sold_after(question, held.span.end);
  // The bound is asked apart, past the end of the clause that holds the word.
  if (!sold || bound < sold->end || !CLAUSE_BREAK_RE.search(question.slice(sold->end, bound)))
    return {};
  return question.slice(sold->start, sold->end);
}

py::Str sold_on_every_day(const py::Str& question) {
  const auto each = each_day_word(question);
  if (!each || each->run != 0) return {};
  const auto sold = sold_after(question, each->span.end);
  return sold ? question.slice(sold->start, sold->end) : py::Str();
}

}  // namespace kelvra::corvane
