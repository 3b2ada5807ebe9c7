// What a question asks about: its business domains, its metric terms and its slot values.
#pragma once

#include "figures.h"
#include "slots.h"

namespace kelvra::planner {

using SlotReading = std::array<ValueSet, SLOT_COUNT>;  // by kind; empty when not asked for

struct Semantics {
  std::vector<std::size_t> domains;  // indices into rules.domains, in their order
  std::vector<std::size_t> metrics;  // indices into rules.metric_terms
  SlotReading slots;
  std::vector<FigureHit> figures;  // the words for a figure: 卖得最多, 营收, acos
};

// A domain counts only with evidence outside every metric term: "销售额" alone is no `sales`. A
// word for a figure names that figure and no domain: 上月销量 asks for units sold, not about the
// sales business, and only the rules' own domain words say which business a question is about.
Semantics read_semantics(TextView question, const Rules& rules);

py::Dict slots_dict(const SlotReading& slots, const Rules& rules);  // value names in lists
py::Dict to_dict(const Semantics& semantics, const Rules& rules);

}  // namespace kelvra::planner
