// Pieces asked of each row of a breakdown, with no figure, verb or period: 每个国家多少件, 各渠道
// 几件, 按部门多少件. Asked of rows over time, they are the units sold, which the answer is told.
#pragma once

#include "figures.h"

namespace kelvra::planner {

// The reading of such pieces, as its note tells it.
extern const FigureWord PIECES_PER_ROW;

// Whether a breakdown's words end right before the pieces asked at `at`: 每个国家, 各个渠道,
// 按部门, 每个ASIN. The caller has seen that no stock is named.
bool after_a_breakdown(TextView question, std::size_t at);

}  // namespace kelvra::planner
