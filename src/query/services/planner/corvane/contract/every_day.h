// A condition that must hold on every day of the window (可售库存一直低于100, 每天销量都过10,
// 始终为0), or on one day of it at least (可售库存有一天低于100, 有哪天在途为0): no one row of the
// window's total or of its last snapshot shows it, the rows of each day do. The answer keeps the
// members that meet it on all of them, or on any.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// `beyond`: the question counts more days than the window holds (最近3天有5天低于100);
// `counted`: it asks how many days of each member meet it (每个ASIN有几天销量低于10);
// `longest`: it asks for the most days on end that meet it (连续几天销量超过100).
enum class DaysHeld { every, some, run, beyond, counted, longest };

struct DaysWord {
  planner::Span span;
  DaysHeld held;
  std::int64_t run = 0;      // the days on end of 连续7天, for `run`; of 有两天, for `some`
  planner::Span run_span{};  // where it writes them, for `run` or a run as long as the window
};

// The first word of each day that the normalised question writes (每天, 天天, 连续7天), and the
// days on end that it counts, if it does. Read once, for all of its conditions.
struct EachDay {
  planner::Span span;
  std::int64_t run = 0;
  // Written after what it holds, as English writes it: no sales for 3 days in a row.
  bool trails = false;
};
std::optional<EachDay> each_day_word(const py::Str& question);

// The sold-at-all word that an every day (`held`) asks of before the first bound at `bound`, in
// a clause of its own: 每天都有出单吗，有没有0销量的日子 asks of every day that it sold (units
// above nothing) and, apart, whether a day sold nothing. As written, or empty where none.
py::Str sold_every_day(const py::Str& question, const DaysWord& held, std::size_t bound);
// The sold-at-all word that the first word of every day asks of, right after it: 上周是不是每天都
// 有出单 asks whether each day sold. As written, or empty where none.
py::Str sold_on_every_day(const py::Str& question);

// Where no word after the figure says on which days it holds: a word of each day before it
// (`each_day`, 每天销量超过100), with the `days` of threshold_days no count or list of days beside
// it, for every day; 连续几天 or 最长连续多少天, for the most days on end.
std::optional<DaysWord> unworded_days(const py::Str& question,
                                      const std::optional<EachDay>& each_day,
                                      const planner::Spans& days);

// Where the normalised question says on which days of the window the condition at
// [figure_end, condition_end) holds: 一直, 始终 or 持续 after the figure, or 都 there after a word
// of each day (`each_day`, from each_day_word) before it, for every day, or for a run of days on
// end (连续7天) where the window (of `window_days`) is longer; 有一天, 某天, 有哪天 or 有两天
// after `from` (the end of the condition before, or the start), for some day or days. None where it
// says nothing of the kind, or counts more days on end than the window has.
std::optional<DaysWord> days_word(const py::Str& question, std::size_t from, std::size_t figure_end,
                                  std::size_t condition_end, const std::optional<EachDay>& each_day,
                                  std::int64_t window_days);

// 超过30天没出单, 30天以上没卖, 一周没出单, 断货超过7天, 有5天以上没卖: the days over which a state
// (no sale, no stock) held, counted in days (a week is 7, a month 30); `over` where the count is
// one to pass (超过), `counted` where 有 stands before it, as a count of the window's days.
struct StateDays {
  planner::Span span;
  std::int64_t days;
  bool over;
  bool counted;
};
std::optional<StateDays> days_of_state(const py::Str& question);

// The days of the window on which a state with no bound of its own (没出单, 断货) is asked to
// hold, read as days_word reads them before a bound, over the whole question: 连续3天没出单,
// 没出单连着3天, 一直断货, 有一天断货, 天天断货, 连续几天没出单. None where it says nothing of the
// kind.
std::optional<DaysWord> state_days(const py::Str& question, std::int64_t window_days);

// The days that the question counts where no time is written: 连续7天销量都是0 or 连续3天没出单
// are the last 7 or 3 complete days, up to yesterday; 超过30天没出单 the last 30, over which the
// state holds whole; 连续几天没出单 the last 30, over which the answer finds the most days on end.
// The window is read from `written` (the text the time reader was given), with the days as what
// it consumed, and the note says how it was read; none where the question writes no such days, or
// the window was written (`scope` is not the default one).
struct RunWindow {
  py::Dict scope;
  py::Str note;
  bool whole = false;  // 超过30天没出单: the state holds over the whole window, not on some days
  planner::Span days;  // where the question writes the days
};
std::optional<RunWindow> run_as_window(const py::Str& written, const py::Dict& scope);

}  // namespace kelvra::corvane
