// What the validator and the reader of the intent rules share: the lists of a rules file read
// into value indices.
#pragma once

#include "rules.h"

namespace kelvra::planner::rules_detail {

inline constexpr const char* FILTER_FIELD_KEYS[] = {"platform", "ad_type"};

std::vector<Text> field_names(const Terms& terms);

// For each value of `slot`, the indices in `of` of the values that `lists` names for it; names
// that are none of the values of `of` are left out.
std::vector<ValueSet> lists_by_value(const Slot& slot, const py::Dict& lists, const Slot& of);

}  // namespace kelvra::planner::rules_detail
