// Which figures a bound stands on (销售额超过2万, 可售、在途都为0, 可售+在途不到300,
// 可售减预留低于100), read off the figures that the question names.
#pragma once

#include <optional>
#include <vector>

#include "../text.h"
#include "figure_sums.h"
#include "labels.h"

namespace kelvra::corvane {

struct Bound {
  py::Dict metric;
  Span name;  // where the metric is named: its label, or a figure word for it (在途 of 在途为0)
};

// The named metric whose label or figure word stands last in [from, before): 销售额 in
// 销售额超过2万, 在途库存 in 在途是0.
std::optional<Bound> bound_metric(const std::vector<py::Dict>& metrics, const Question& question,
                                  std::size_t from, std::size_t before);

// The units sold, where the `condition` counts them in pieces and no figure is named before it
// (每天都超过10件, 不到5件的SKU): the figure reader read them off the 件. Its name is the empty
// span where a name would stand, before the 都 of 每天都超过10件.
std::optional<Bound> counted_in_pieces(const std::vector<py::Dict>& metrics,
                                       const Question& question, const Span& condition);

// Whether the `condition` is in money right after the units sold (销量不到1000块), which the figure
// reader read on the amount sold: counted_in_pieces gives that amount.
bool bounds_money_on_a_count(const Question& question, const Span& condition);

// The list of figures that the figure named at `bound` closes (可售和在途超过500, 可售、在途都为0),
// first to last; none where it closes no list. The condition after a list may bound each of them,
// or the last alone, which the answer cannot tell unless a word says each.
std::vector<Bound> listed_figures(const std::vector<py::Dict>& metrics, const Question& question,
                                  const Bound& bound);

// Whether the figures `listed` (from listed_figures) are joined by 或: 销量或销售额.
bool listed_by_either(planner::TextView text, const std::vector<Bound>& listed);

// Where 都 or 均 says that the `condition` after a list holds on each figure of it: between the
// list's last figure, which ends at `start`, and the bound (可售、在途都超过500), or where the
// bound as read starts (可售和在途都是0).
std::optional<Span> says_each(planner::TextView text, std::size_t start, const Span& condition);

// 可售+在途不到300, 可售和在途加起来低于300: the sum of the `sums` that holds the bounded figure
// right before the `condition`, which bounds it; none where no sum does.
const FigureSum* bounded_sum(const std::vector<FigureSum>& sums, const Bound& bound,
                             const Span& condition, planner::TextView text);

// 可售减预留低于100, 可售-预留不到100: a bound right after one figure less another bounds their
// difference, which each row's two figures give. Money and counts are no difference of each other.
struct Difference {
  Bound from;  // the figure taken from
  Span words;  // from the first figure to the second
};
std::optional<Difference> bounded_difference(const std::vector<py::Dict>& metrics,
                                             const Question& question, const Bound& bound,
                                             const Span& condition, planner::TextView text);

}  // namespace kelvra::corvane
