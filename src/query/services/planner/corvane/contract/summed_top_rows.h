// The first rows of a rank added up (前三的SKU一共卖了多少, 前五的国家合计): the rows come back as
// the rank keeps them, and the answer gives their sum beside them.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Tells the answer of a planned rank cut to its first rows, where a word of adding up follows the
// rank in `question`, that the sum asked is that of the rows shown, figure by figure.
py::Dict tell_sum_of_top_rows(py::Dict contract, const py::Str& question);

// The figures that `execution` queries, each quoted and joined as a note lists them:
// “销量”、“销售额”.
py::Str quoted_figures(const py::Dict& execution);

}  // namespace kelvra::corvane
