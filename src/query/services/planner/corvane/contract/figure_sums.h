// A sum of two figures that the question asks for (可售+在途, 可售加在途,
// 可售库存和在途库存加起来), which no metric holds: the rows give each figure, and the answer adds
// them. A rank or a sort on the sum cannot be set on either figure.
#pragma once

#include "../../common/text.h"
#include "../../common/unit_labels.h"
#include "extension/py.h"
#include "labels.h"

namespace kelvra::corvane {

struct FigureSum {
  planner::Span span;           // from the first figure to the word that sums them
  std::vector<py::Dict> parts;  // the metrics summed, in the order named
};

using planner::is_money;

// The sums that the question asks for among the `metrics` chosen (field guidance records).
std::vector<FigureSum> figure_sums(const Question& question, const std::vector<py::Dict>& metrics);

// The figures summed as the answer reads them, joined: 可售库存”与“在途库存, to be quoted.
py::Str summed_parts_zh(const FigureSum& sum);

// What the answer must do with the sum: add each row's figures, and where the question ranks or
// sorts (`rank_written`, "" for none) rank the rows by the sum, which the rows do not come in.
py::Str figure_sum_disclosure_zh(const FigureSum& sum, const py::Str& written,
                                 const py::Str& rank_written);

}  // namespace kelvra::corvane
