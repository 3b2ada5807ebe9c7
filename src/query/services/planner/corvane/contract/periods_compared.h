// Two periods that one window holds, one asked against the other with 比: 10月前半个月销量比后半个
// 月多吗, 上半月比下半月卖得好吗. Each period's total comes off the rows by day, and where their
// days differ in number the answer is told to say whether it compares totals or means per day.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// The word of the way asked after 比 (多, 少, 高, 低, 好, 差, 多不多), or none.
std::optional<planner::Span> periods_compared_way(const py::Str& normalized_question);

// 好 or 差 (好不好, 差不差) after 卖得比 or 卖得没 and the period set against
// (上个月卖得比上上个月好吗), or none.
std::optional<planner::Span> sold_better_word(const py::Str& normalized_question);

// How the period asked fared against the one set beside it, with no figure's verb: 比上个月差吗,
// 没上周好, 不如上个月, 比不上去年. `better` where the words ask whether it did better.
struct FaredWord {
  planner::Span span;     // the word read: 差 of 比上个月差, 不如
  planner::Span written;  // what the answer quotes: 比上个月差, 没有上周好, 不如
  bool better;
};
std::optional<FaredWord> fared_word(const py::Str& normalized_question);

// What the answer is told of the words read as a higher or a lower figure than the other period's,
// of the one total or of each row where the question has `rows`.
py::Str fared_zh(const py::Str& written, bool better, bool rows);

// What the answer is told of the `way` (好 or 差) read as more or fewer units sold.
py::Str sold_better_zh(const py::Str& way);

// The gap asked after 比 and the second period (多多少, 少了多少, 差多少), or none.
std::optional<planner::Span> periods_gap_words(const py::Str& normalized_question);

// What each period's figure is: its total (or a mean told above), or a stock level read on one
// day, whatever the periods' lengths: the day a period is, or the last of its days with a
// snapshot, and for the latest level the day of the latest snapshot, which the window names.
enum class PeriodValues { totals, levels, latest_levels };

// What the answer is told of the two periods and the gap asked between them, as written.
py::Str periods_gap_zh(const py::List& periods, const py::Str& gap, PeriodValues values);

// What the answer is told of the two periods (`periods`, as {label_zh, start, end}) and the way
// asked, as written.
py::Str periods_compared_zh(const py::List& periods, const py::Str& way, PeriodValues values);

}  // namespace kelvra::corvane
