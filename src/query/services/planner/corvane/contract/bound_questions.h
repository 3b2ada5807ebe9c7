// What a question asks of the bound it writes: the rows that meet it, how many of them (有几个),
// or whether the one total or the days meet it (过千了吗, 日销量都超过30吗).
#pragma once

#include "../text.h"
#include "thresholds.h"

namespace kelvra::corvane {

// Where the question asks how many rows meet the condition that ends at `condition`: 有几个.
Spans threshold_counts(const py::Str& text, const Span& condition);

// Where the question asks whether its bound is met; none where it asks for the rows that meet it
// (超过2万的有哪些, 有几个, 有没有超过2万的), which a total cannot give.
Spans yes_or_no_words(const py::Str& text, const Span& condition);

// Where rows by day are asked whether they meet the bound, and of how many days: before the bound's
// figure, 都, 全 or 均 ask it of every day (日销量都超过30吗, 是不是都超过30, 全都低于10了吗), and
// 有, though not that of 没有, of one at least (日销量有超过50的吗, 有没有超过50, 是否有低于10);
// neither said is 日销量超过50吗. None where the question asks for the days themselves.
std::optional<DaysAsked> days_whether(const py::Str& text, const Span& condition);

// Whether each member of the rows is asked whether it meets the bound, yes or no (各SKU销量超过500
// 吗, 每个渠道都过千了没, 每个国家有没有超过1万): not which of them do (哪些), how many (有几个),
// or whether any does (有没有超过500的SKU).
bool asks_each_row_whether(const py::Str& text, const Span& condition);

}  // namespace kelvra::corvane
