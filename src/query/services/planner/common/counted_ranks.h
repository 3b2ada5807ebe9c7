// A count of rows from the top with no figure named (前三的ASIN, top3 asin, 头5个SKU), or a place
// (第二名的渠道, 排名4-6的SKU). It ranks by the amount sold, as a rank word that names no figure
// does (最差, 冠军).
#pragma once

#include <optional>

#include "figures.h"

namespace kelvra::planner {

// The count of rows that starts at `at` in a normalised question, read as a figure that stands
// alone; none where no such count starts there, or where it counts days, months or a share
// (前3天, 前两个月, 前10%) or follows a word that makes 前 a time (之前, 目前, 提前).
std::optional<FigureHit> counted_rank_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
