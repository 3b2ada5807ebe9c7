// Whether a dataset's scope covers what a question asks, and what it carries beyond it.
//
// Recall comes first: a dataset covers a slot when the requested values are a subset of those it
// supports. Where its fixed scope is wider, the surplus is disclosed instead of rejected, since
// its totals then differ from what the user expects.
#pragma once

#include "candidate.h"

namespace kelvra::planner {

// Platform groups replaced by their members; other slots unchanged.
ValueSet expanded(SlotKind slot, const ValueSet& values, const Rules& rules);

bool slot_is_covered(const Profile& profile, SlotKind slot, const ValueSet& requested,
                     const Rules& rules);
// Also by field vocabulary: a description need not list the domains that its fields show.
bool domains_are_covered(const Profile& profile, DomainSet domains, const Rules& rules);
bool covers(const Profile& profile, DomainSet domains, const SlotReading& slots,
            const Rules& rules);

Coverage extra_slot_terms(const Profile& profile, const SlotReading& slots, const Rules& rules);

// Per slot, the reading that discloses more wins: a silent wrong total is the worse fault.
void attach_slot_coverage(std::vector<Candidate>& candidates, std::span<const SlotReading> readings,
                          const Rules& rules);

DomainSet domain_set(const std::vector<std::size_t>& domains);

}  // namespace kelvra::planner
