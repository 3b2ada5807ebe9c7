/*
 * Builds the note that the queried figures carry no currency, given only when each metric's label
 * is judged to count things.
 */
#include "unit_figures.h"

#include <algorithm>

#include "../../common/unit_labels.h"
#include "../text.h"
#include "extension/algorithm.h"
#include "labels.h"

namespace kelvra::corvane {

std::optional<py::Str> counts_carry_no_currency_zh(const std::vector<py::Dict>& metrics) {
  const auto counts = [](const py::Dict& metric) {
    return planner::counts_things(label_of(metric));
  };
  // all_of holds for an empty list, so emptiness is tested first; a single metric that fails
  // withholds the whole note.
  if (metrics.empty() || !std::ranges::all_of(metrics, counts)) return std::nullopt;
  std::vector<py::Str> labels;
  for (const py::Dict& metric : metrics)
    append_unique(labels, py::format("“{}”", label_of(metric)));
  return py::format(
      "本次所查的{}是数量，不是金额，没有币种：执行结果中声明的币种只适用于金额，作答时不得给这些数值标注"
      "币种。",
      py::Str("、").join(labels));
}

}  // namespace kelvra::corvane
