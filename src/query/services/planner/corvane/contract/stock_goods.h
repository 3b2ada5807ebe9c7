// 货 beside a stock level is the stock itself, never goods to filter by: 在途还有货吗, 可售的还有货
// 没, 在途还有多少货, 可售库存还有没有货. The rows of that level answer whether there is any.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// The 货 of each question of whether there is stock, with the 没, 没有 or 不 that asks it after, in
// a question whose figures are stock levels: one after 有, 多少 or 剩 that closes its clause, with
// only particles and marks after it. 有货的SKU keeps the rows in stock, which only a bound reads,
// and 到货, 补货 and 缺货 are words of their own; neither is read here.
planner::Spans stock_goods_words(const py::Str& normalized_question);

}  // namespace kelvra::corvane
