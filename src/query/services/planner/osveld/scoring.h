// Typed semantic scoring: how well each dataset fits what the question means.
#pragma once

#include "residual.h"

namespace kelvra::planner {

Candidate score_profile(const Dataset& dataset, DomainSet domains, const SlotReading& slots,
                        const std::vector<Text>& residual_terms, const Rules& rules,
                        TextView question);

std::size_t unrequested_business_specificity(const Profile& profile, const SlotReading& slots);

// Whether the requested ad types run on the requested platforms.
bool semantics_are_compatible(const SlotReading& slots, const Rules& rules);

}  // namespace kelvra::planner
