// A share with its whole written inside it (占星禾多少, 占全公司的多少, 占九部百分之几): a share
// that names no figure, as 占多少 is, read as the share of the amount sold.
#pragma once

#include <vector>

#include "figures.h"

namespace kelvra::planner {

// The hits, with each share of a whole that no hit overlaps added in the question's order: a word
// that only implies the amount sold, dropped wherever another figure is named.
std::vector<FigureHit> shares_of_wholes(std::vector<FigureHit> hits, TextView question);

}  // namespace kelvra::planner
