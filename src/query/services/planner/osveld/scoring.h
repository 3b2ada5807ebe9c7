// Typed semantic scoring: how well each dataset fits what the question means.
#pragma once

#include "candidate.h"

namespace kelvra::planner {

// The words of the question that neither request phrasing nor the rules account for, each once.
std::vector<Text> query_tokens(TextView question, const std::vector<Text>& matched_terms);

// The dataset is the Chinese default ad report for exactly the requested ad types, and the
// question uses one of its Chinese metric terms.
bool default_ad_report(const Dataset& dataset, const SlotReading& slots, TextView question);

Candidate score_profile(const Dataset& dataset, DomainSet domains, const SlotReading& slots,
                        const std::vector<Text>& residual_terms, const Rules& rules,
                        TextView question);

std::size_t unrequested_business_specificity(const Profile& profile, const SlotReading& slots);

// Whether the requested ad types run on the requested platforms.
bool semantics_are_compatible(const SlotReading& slots, const Rules& rules);

}  // namespace kelvra::planner
