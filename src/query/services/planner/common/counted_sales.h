// "more than 10 sales", "at least 5 sales": sales counted by a number after a bound are the units
// sold, never an amount of 10 in any currency.
#pragma once

#include "figures.h"

namespace kelvra::planner {

// What the answer is told of such a reading.
inline constexpr std::u32string_view SALES_COUNTED =
    U"原文在数字后写 sales，按卖出的件数（销量）理解，不是销售额";

// What the answer is told where the unit after the number says that the sales are pieces.
inline constexpr std::u32string_view SALES_IN_PIECES =
    U"后的数字写的是件数，按卖出的件数（销量）理解，不是销售额";

// The hits with each plain "sales" that a bound and a number stand right before read on the units
// sold, and so with each that a bound and a number counted in pieces stand right after (sales over
// 500 units, sales超过500件): the unit says which of the two figures "sales" is.
std::vector<FigureHit> units_where_sales_counted(std::vector<FigureHit> hits, TextView question);

}  // namespace kelvra::planner
