// A figure written in brackets right after a word that stands for two (业绩（按销售额）,
// 表现(销量)), or in brackets that close the question (业绩最差的5个ASIN（按销售额）): the
// brackets name which of the two is meant.
#pragma once

#include <vector>

#include "figures.h"

namespace kelvra::planner {

// The hits with each word of two figures that brackets right after it narrow read as the figure
// they hold, its own span kept, so that the answer is told which figure the word was read as.
std::vector<FigureHit> figures_in_brackets(std::vector<FigureHit> hits, TextView question);

}  // namespace kelvra::planner
