// The figure that a rank stands on where a question names several: 销售额 in
// 「销售额前5的ASIN和它们的销量」, 销量 in 「销量最高的ASIN的销售额」, 「按销售额排前10」 and
// 「前5的ASIN按销量」. A rank written beside a list of figures (「销售额和销量前5的ASIN」) stands
// on none of them alone.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

struct RankedFigure {
  py::Dict metric;
  // What the answer must say where the rank stands on a word for two figures (业绩最好): it is
  // taken on the first of them. Empty otherwise.
  // Words after the rank that put this figure in the place of the one it is written on (销量前五的
  // ASIN 换成销售额) are told here too.
  py::Str note;
};

// Whether `note` tells that words after the rank put its figure in another's place: a note of how
// the rank word alone would be read (卖得最好 as the units sold) then no longer stands.
bool replaces_rank_figure(const py::Str& note);

// The one record of `metrics` (execution field records) that the ranks of the normalised question
// stand on, or none.
std::optional<RankedFigure> ranked_figure(const py::Str& normalized_question,
                                          const std::vector<py::Dict>& metrics);

// Whether the ranks of the normalised question stand on two of `metrics` apart, each in an order of
// its own (销量前5的ASIN和销售额最低的ASIN), which no one sort gives.
bool ranks_split_figures(const py::Str& normalized_question, const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
