// The whole words that a question's metric terms stand in, with the domain words around them.
#pragma once

#include "text.h"

namespace kelvra::planner {

// The whole words that the metric terms of a question stand in, as the user would name them: a
// term with the domain words that it touches or overlaps (退货率 for 货率 beside 退货, 广告花费
// for 花费 after 广告), and an ASCII term with the words before it that make a figure of it
// (conversion rate). The words are left to right, without overlap.
Spans metric_words(TextView question, const Spans& metric_terms, const Spans& domain_words);

// Whether `word`, ending at `end` in the question, is part of another word with what follows: the
// 周转 of 上周转化率, the 出货 of 出货时间.
bool ends_in_another(TextView word, TextView question, std::size_t end);

}  // namespace kelvra::planner
