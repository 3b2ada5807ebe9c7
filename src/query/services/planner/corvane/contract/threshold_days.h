// The days that meet a condition, where the question asks for them rather than one total: 的日子,
// 有几天, 单日, how many days.
#pragma once

#include <optional>

#include "../text.h"
#include "condition.h"
#include "labels.h"

namespace kelvra::corvane {

// Where the question asks for the days that meet the condition rather than one total: 的日子 and
// 有几天 after it, 有几天, 单日 or 日 of 日销售额 before `figure`, which it bounds.
Spans threshold_days(const py::Str& text, const Span& condition, const Span& figure);

// The words of one day (单日, 当天, 每日) right before the `figures`: on rows by day, each row is
// one day's figure, which they ask for.
Spans one_day_words(const py::Str& text, const Spans& figures);

// Where an English question asks for the days that meet the condition that starts at
// `condition`: how many days, days with.
Spans english_days(const py::Str& text, const Span& condition);

// Which of the `days` words (from threshold_days) counts the days: 有几天, 多少天, 天数.
std::optional<Span> counted_days(const py::Str& text, const Spans& days);

// 销量超过100的天数超过一半吗, 天数有没有超过15天: where one of two `conditions` bounds the count
// of the days that meet the other, written right after the word that counts them, or right before
// 的天数 that leads to the other (超过一半的天数销量超过100吗), whose 天数 is `days_before`.
struct DayCountBound {
  Span bound;
  std::optional<Span> days_before;
};
std::optional<DayCountBound> day_count_bound(const py::Str& text,
                                             const std::vector<Condition>& conditions);

// What the answer is told of a bound on the count of days (`written`) over a window of `days`.
py::Str day_count_bound_zh(const py::Str& written, std::int64_t days);

// What rows by day alone (`days_from` to `days_to`), kept to the low side of a bound on a summed
// figure, are told of the days with no row: nothing sold on them, so they meet the bound too.
py::Str unsold_days_zh(const py::Object& days_from, const py::Object& days_to);

}  // namespace kelvra::corvane
