// Averages over the days of a window: the words that ask for one, and what its answer must say of
// the days it is taken over.
#pragma once

#include <chrono>

#include "../../common/days.h"
#include "../text.h"

namespace kelvra::corvane {

// Where the question asks for an average (平均值, 均值, 平均) outside the passages in `figures`,
// whose labels may hold the word themselves (平均售价).
planner::Spans average_words(const py::Str& normalized_question, const planner::Spans& figures);
inline bool names_an_average(const py::Str& normalized_question, const planner::Spans& figures) {
  return !average_words(normalized_question, figures).empty();
}

using planner::day_of;
using planner::iso;
// The words with which every note on today says that today is not over; a text that holds them
// has told it.
inline constexpr const char* TODAY_UNFINISHED_ZH = "尚未结束";

// What an average says of today, which it leaves out: its rows are not complete yet.
py::Str today_left_out_zh(std::chrono::sys_days today);

// The days that an average per day over a window is taken over: the days that can have rows,
// which end yesterday at the latest where the window reaches today (today's rows are not complete
// yet), unless the window is today alone.
struct AveragedDays {
  std::chrono::sys_days first, last;
  long count;
  std::optional<std::chrono::sys_days> today;  // where the window reaches today
};
// None where the window's start, end or reference day cannot be read.
std::optional<AveragedDays> averaged_days(const py::Dict& scope);
// What an average says of today where the window reaches it: left out, or, for today alone, not
// yet a whole day. Empty for a window of past days.
py::Str today_note_zh(const AveragedDays& days);

// The period that the window is compared with, as a window of its own; none where there is none.
std::optional<py::Dict> compared_window(const py::Dict& scope);

// What the answer of an average per day over the window must disclose: the days it is taken over,
// and those of the period it is compared with. A stock level is averaged over the days' levels,
// never summed.
py::Str daily_average_disclosure_zh(const py::Dict& scope, bool stock);

// The same for rows ranked by their average per day, which are ranked by their totals over the
// window: each row's average is its total over the same days. For a window that ends before today.
py::Str ranked_daily_average_disclosure_zh(const py::Dict& scope);

// The same for rows ranked by their mean stock level (平均可售库存最高的ASIN): the levels of each
// day of each member of `rows` come unsorted, and the answer averages each member's levels over
// the days and ranks the means, by `rank` as written, the lowest first where `ascending`, keeping
// `count` rows where it is given.
py::Str ranked_stock_average_disclosure_zh(const py::Dict& scope, const py::Str& rows,
                                           const py::Str& rank, bool ascending,
                                           std::optional<std::int64_t> count);

}  // namespace kelvra::corvane
