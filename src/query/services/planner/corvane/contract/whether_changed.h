// Whether a figure went up or down, asked with 没, 没有 or 不 beside the word of its way: 涨了没,
// 降了没有, 跌没跌, 涨不涨, 环比没涨吧. The two periods' rows answer it as they answer 涨了吗.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// The 没, 没有 or 不 (with the 了 before it) that asks whether each change of `changes` took
// place: one that closes the question after the word, with only particles and marks after it
// (涨了没, 增长了没有?), or one between the word and the word again (跌没跌, 涨不涨). A 没 right
// before the word (没涨, 没有下降) is read only where it closes the question as well and
// `one_total` says the rows are one total: of rows broken down (哪些SKU没涨) it keeps some.
planner::Spans whether_changed_words(const py::Str& normalized_question,
                                     const planner::Spans& changes, bool one_total);

// The 了没 or 了没有 that closes a question after 多, 少, 高 or 低 of two periods compared
// (比11月多了没, 跟上周比少了没有): it asks whether the one is more, which their rows tell.
planner::Spans whether_more_words(const py::Str& normalized_question);

}  // namespace kelvra::corvane
