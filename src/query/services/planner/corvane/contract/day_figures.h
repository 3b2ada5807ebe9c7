// The day whose figures a stock level is read by, written after the question: 可售库存低于100的
// ASIN，按昨天的数, 按12月20日的数据, 以上周五的数为准. The day is the time's to read; the words
// around it only say that the level is that day's snapshot.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// The 按 or 以 before the day and the 的数 (的数据, 的数字, 为准) after it, as two spans each, in a
// normalised question; none where they frame no short run of words.
planner::Spans day_figure_words(const py::Str& normalized_question);

}  // namespace kelvra::corvane
