/*
 * Compares what a question asks with what a dataset's profile supports, through sorted sets of
 * value indices and a bit set of domains. The coverage checks decide whether a dataset can answer
 * at all; the surplus functions then list what its fixed slots add to the request. Both sides of a
 * slot comparison pass through expanded first, so that a platform group and its members compare
 * alike.
 */
#include "coverage.h"

#include <algorithm>

namespace kelvra::planner {
namespace {

// The set algorithms here need both inputs in ascending order of index. For platforms expanded
// sorts them; the other slots come through as they are and must already be sorted.
bool is_subset(const ValueSet& part, const ValueSet& whole) {
  return std::ranges::includes(whole, part);
}

ValueSet difference(const ValueSet& a, const ValueSet& b) {
  ValueSet rest;
  std::ranges::set_difference(a, b, std::back_inserter(rest));
  return rest;
}

// Takes the values by copy, because sorting them by name would break the index order that the set
// algorithms rely on.
std::vector<py::Str> labels_by_name(const Slot& slot, ValueSet values) {
  std::ranges::sort(values, [&](std::size_t a, std::size_t b) {
    return slot.values[a].name < slot.values[b].name;
  });
  std::vector<py::Str> labels;
  for (const std::size_t value : values) labels.push_back(value_label(slot, value));
  return labels;
}

// The domain's words are looked for inside the field terms, not the other way round. An empty
// pattern is skipped, since it would be found in every term.
bool field_terms_show(const Profile& profile, const Domain& domain) {
  const auto shown = [&](const Term& pattern) {
    return !pattern.match.empty() &&
           std::ranges::any_of(profile.field_terms, [&](const Text& term) {
             return term.find(pattern.match) != Text::npos;
           });
  };
  return std::ranges::any_of(domain.record.terms, shown) ||
         std::ranges::any_of(domain.record.patterns, shown);
}

}  // namespace

// Each domain sets the bit of its index, so domains 0 and 3 give 1 + 8 = 9. An index must stay
// below the bit width of unsigned.
DomainSet domain_set(const std::vector<std::size_t>& domains) {
  DomainSet set = 0;
  for (const std::size_t domain : domains) set |= 1U << domain;
  return set;
}

// Values are replaced, not added to, so a single platform must list itself in platform_members to
// remain. If value 5 stands for 1 and 2, the set {1, 5} becomes {1, 2}.
ValueSet expanded(SlotKind slot, const ValueSet& values, const Rules& rules) {
  if (slot != SlotKind::platform) return values;
  ValueSet members;
  for (const std::size_t value : values) extend(members, rules.platform_members.at(value));
  std::ranges::sort(members);
  members.erase(std::ranges::unique(members).begin(), members.end());
  return members;
}

bool slot_is_covered(const Profile& profile, SlotKind slot, const ValueSet& requested,
                     const Rules& rules) {
  const ValueSet& supported = profile.values(slot);
  // A slot without known values covers nothing, even though the request may be modest.
  if (profile.mode(slot) == SlotMode::unsupported || supported.empty()) return false;
  return is_subset(expanded(slot, requested, rules), expanded(slot, supported, rules));
}

bool domains_are_covered(const Profile& profile, DomainSet domains, const Rules& rules) {
  const DomainSet missing = domains & ~profile.domains;
  for (std::size_t index = 0; index < rules.domains.size(); ++index) {
    if ((missing >> index & 1U) && !field_terms_show(profile, rules.domains[index])) return false;
  }
  return true;
}

bool covers(const Profile& profile, DomainSet domains, const SlotReading& slots,
            const Rules& rules) {
  if (!domains_are_covered(profile, domains, rules)) return false;
  return std::ranges::all_of(rules.slot_order, [&](SlotKind slot) {
    const ValueSet& requested = slots[std::size_t(slot)];
    return requested.empty() || slot_is_covered(profile, slot, requested, rules);
  });
}

Coverage extra_slot_terms(const Profile& profile, const SlotReading& slots, const Rules& rules) {
  Coverage coverage;
  for (const SlotKind slot : rules.slot_order) {
    const ValueSet& requested = slots[std::size_t(slot)];
    if (requested.empty() || profile.mode(slot) != SlotMode::fixed) continue;
    // With values 1, 2 and 4 fixed and 1 requested, the surplus is 2 and 4.
    const ValueSet surplus =
        difference(expanded(slot, profile.values(slot), rules), expanded(slot, requested, rules));
    if (surplus.empty()) continue;
    const Slot& values = rules.slot(slot);
    // The request is labelled as it was asked, with groups unexpanded, while the surplus names
    // single members.
    coverage.push_back({slot, slot_label(slot), labels_by_name(values, requested),
                        labels_by_name(values, surplus)});
  }
  return coverage;
}

void attach_slot_coverage(std::vector<Candidate>& candidates, std::span<const SlotReading> readings,
                          const Rules& rules) {
  for (Candidate& candidate : candidates) {
    Coverage merged;
    for (const SlotReading& reading : readings) {
      for (Surplus& entry : extra_slot_terms(candidate.dataset->profile, reading, rules)) {
        const auto known = std::ranges::find(merged, entry.slot, &Surplus::slot);
        if (known == merged.end()) {
          merged.push_back(std::move(entry));
        } else if (entry.surplus.size() > known->surplus.size()) {
          *known = std::move(entry);
        }
      }
    }
    // Set even when nothing was found, which publishes an empty grain_coverage.
    candidate.grain_coverage = std::move(merged);
  }
}

}  // namespace kelvra::planner
