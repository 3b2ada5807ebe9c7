// Whether a dataset holds the figure that a question names: under its label, under another of its
// names, or as the whole figure that a word of the question stands for.
#pragma once

#include "../common/figures.h"
#include "candidate.h"

namespace kelvra::planner {

// Whether a metric of the dataset is labelled with one of the figures (广告花费 holds 花费), or
// is named in the question by another name (销售金额 by 销售额).
bool holds_figure(const Dataset& dataset, const std::vector<Text>& figures, TextView question);

// Whether a metric of the dataset is the figure that a word of the question names: 可售库存 for
// fulfillable units, 销售金额 for 营收. The word is the whole name: its units names nothing.
bool holds_figure_word(const Dataset& dataset, const std::vector<FigureHit>& words);

}  // namespace kelvra::planner
