/*
 * Scores one dataset against what a question was read to mean. Matched domains, slot values and
 * leftover words add points, component status and the default ad report adjust them, and each
 * change of the score leaves a reason string. Beside the score, the candidate gets a grain
 * coverage and a rank of five counts, most of which measure what the dataset holds beyond the
 * request. Slot values are indices into the rules' tables, and the set algorithms need those index
 * sets in ascending order. Nothing is kept between calls.
 */
#include "scoring.h"

#include <algorithm>

#include "constants.h"
#include "coverage.h"

namespace kelvra::planner {
namespace {

constexpr std::size_t MOST_TEXT_MATCHES = 2;
constexpr std::size_t QUOTED_CHARACTERS = 48;

// Stops at the second hit, so a dataset that repeats many leftover words gains at most two awards
// per searched text. Earlier fragments win.
std::vector<Text> matching_fragments(const std::vector<Text>& fragments, TextView text) {
  std::vector<Text> matching;
  for (const Text& fragment : fragments) {
    if (matching.size() == MOST_TEXT_MATCHES) break;
    if (term_occurs(fragment, text)) matching.push_back(fragment);
  }
  return matching;
}

// Only the reason is cut to 48 code points; the match was made on the whole term before this.
py::Str quoted(const char* kind, const Text& term) {
  return py::Str(kind) + to_str(TextView(term).substr(0, QUOTED_CHARACTERS));
}

py::Str slot_reason(const char* prefix, SlotKind slot, const SlotValue& value) {
  return py::Str(prefix) + name_of(slot) + ":" + value.name;
}

// Sorts its own copy by name, so reasons come out in name order while the caller's set keeps its
// index order.
std::vector<std::size_t> by_name(const Slot& slot, ValueSet values) {
  std::ranges::sort(values, [&](std::size_t a, std::size_t b) {
    return slot.values[a].name < slot.values[b].name;
  });
  return values;
}

// Counts the members of a that b lacks: {1, 2, 5} against {2} gives 2. Both sets must be sorted.
std::size_t difference_size(const ValueSet& a, const ValueSet& b) {
  ValueSet rest;
  std::ranges::set_difference(a, b, std::back_inserter(rest));
  return rest.size();
}

// Counts what the dataset covers beyond the request in the named slots. Both sides are expanded
// first, so whatever the expansion of a requested value contains is no extra. A slot without a
// request adds nothing here; unrequested_specificity counts it instead.
std::size_t slot_extra_count(const Profile& profile, const SlotReading& slots, const Rules& rules,
                             std::initializer_list<SlotKind> names) {
  std::size_t count = 0;
  for (const SlotKind slot : names) {
    const ValueSet& requested = slots[std::size_t(slot)];
    if (requested.empty()) continue;
    count += difference_size(expanded(slot, profile.values(slot), rules),
                             expanded(slot, requested, rules));
  }
  return count;
}

// Covers just the slots that the question leaves open, one point per value. A filterable platform
// slot with two or more values is exempt: three such platforms add 0, a single one adds 1.
std::size_t unrequested_specificity(const Profile& profile, const SlotReading& slots) {
  std::size_t count = 0;
  for (std::size_t slot = 0; slot < SLOT_COUNT; ++slot) {
    if (!slots[slot].empty()) continue;
    const ValueSet& values = profile.slots[slot];
    const bool wide_platform = SlotKind(slot) == SlotKind::platform &&
                               profile.modes[slot] == SlotMode::filterable && values.size() >= 2;
    if (!wide_platform) count += values.size();
  }
  return count;
}

// The braces fill the rank by position, so the order of the five counts matters. The last one
// counts domain bits that were not asked for: a profile of 0b0110 against a request of 0b0010
// leaves 0b0100, which gives 1.
Rank semantic_rank(const Profile& profile, DomainSet domains, const SlotReading& slots,
                   const Rules& rules) {
  std::size_t filter_penalty = 0;
  for (std::size_t slot = 0; slot < SLOT_COUNT; ++slot) {
    // Adds the number of requested values, whether or not the dataset carries them.
    if (profile.modes[slot] == SlotMode::filterable) filter_penalty += slots[slot].size();
  }
  return {slot_extra_count(profile, slots, rules, {SlotKind::ad_type, SlotKind::grain}),
          unrequested_specificity(profile, slots),
          slot_extra_count(profile, slots, rules, {SlotKind::platform}), filter_penalty,
          std::size_t(std::popcount(profile.domains & ~domains))};
}

Text field_text(const Card& card) {
  Text text;
  bool first = true;
  for (const py::List& terms : card.text.field_terms) {
    for (const py::Object& term : terms) {
      // Without the space, the end of one term and the start of the next would run together into a
      // word that neither holds.
      if (!first) text.push_back(U' ');
      first = false;
      text += term.as<py::Str>().code_points();
    }
  }
  return normalized(TextView(text));
}

}  // namespace

Candidate score_profile(const Dataset& dataset, DomainSet domains, const SlotReading& slots,
                        const std::vector<Text>& residual_terms, const Rules& rules,
                        TextView question) {
  const Profile& profile = dataset.profile;
  Candidate candidate{&dataset, 0, {}, py::None, {}};
  std::vector<py::Str> domain_names;
  for (std::size_t index = 0; index < rules.domains.size(); ++index) {
    // The shift binds tighter than the mask, so this tests bit `index`: a set of 0b101 lets
    // indexes 0 and 2 through.
    if ((domains >> index & 1U) && profile.has_domain(index)) {
      domain_names.push_back(rules.domains[index].name);
    }
  }
  // Each domain earns the same points, so sorting changes nothing but the order of the reasons.
  std::ranges::sort(domain_names);
  for (const py::Str& name : domain_names) {
    candidate.score += INTENT_PATTERN_SCORE;
    candidate.reasons.push_back(py::Str("domain:") + name);
  }

  for (const SlotKind slot : rules.slot_order) {
    const ValueSet& requested = slots[std::size_t(slot)];
    const ValueSet& supported = profile.values(slot);
    // A slot that is empty on either side neither earns nor costs points.
    if (requested.empty() || supported.empty()) continue;
    const ValueSet carried = expanded(slot, supported, rules);
    for (const std::size_t value : by_name(rules.slot(slot), requested)) {
      // A requested value counts only when its whole expansion is carried. If it expands to two
      // values and the dataset has one of them, it earns nothing.
      if (!std::ranges::includes(carried, expanded(slot, {value}, rules))) continue;
      const SlotValue& named = rules.slot(slot).values[value];
      if (profile.mode(slot) == SlotMode::filterable) {
        candidate.score += FIELD_TEXT_SCORE;
        candidate.reasons.push_back(slot_reason("filter:", slot, named));
      } else {
        candidate.score += DATASET_TEXT_SCORE;
        candidate.reasons.push_back(slot_reason("", slot, named));
      }
    }
  }

  // The two searches are independent, so a word found in both the dataset text and the field text
  // earns both scores. The field text is joined only when there are leftover words to look for.
  if (!residual_terms.empty()) {
    for (const Text& term : matching_fragments(residual_terms, profile.normalized_text)) {
      candidate.score += DATASET_TEXT_SCORE;
      candidate.reasons.push_back(quoted("text:", term));
    }
    for (const Text& term : matching_fragments(residual_terms, field_text(dataset.card))) {
      candidate.score += FIELD_TEXT_SCORE;
      candidate.reasons.push_back(quoted("field:", term));
    }
  }
  if (dataset.card.is_component()) {
    candidate.score -= QUERY_COMPONENT_PENALTY;
    candidate.reasons.push_back("component_penalty");
  }
  if (default_ad_report(dataset, slots, question)) {
    candidate.score += DEFAULT_AD_REPORT_SCORE;
    candidate.reasons.push_back("default_ad_report");
  }
  // Coverage and rank are worked out apart from the score and leave no reason.
  candidate.grain_coverage = extra_slot_terms(profile, slots, rules);
  candidate.rank = semantic_rank(profile, domains, slots, rules);
  return candidate;
}

// Unlike unrequested_specificity, this looks at ad types and grains alone and has no platform
// exemption. With neither requested, a dataset of two ad types and one grain gives 3.
std::size_t unrequested_business_specificity(const Profile& profile, const SlotReading& slots) {
  std::size_t count = 0;
  for (const SlotKind slot : {SlotKind::ad_type, SlotKind::grain}) {
    if (slots[std::size_t(slot)].empty()) count += profile.values(slot).size();
  }
  return count;
}

// Every requested ad type has to run on all the requested platforms together, not on just one of
// them. With no platform or no ad type requested there is nothing to contradict, and the answer is
// true.
bool semantics_are_compatible(const SlotReading& slots, const Rules& rules) {
  const ValueSet platforms =
      expanded(SlotKind::platform, slots[std::size_t(SlotKind::platform)], rules);
  if (platforms.empty()) return true;
  return std::ranges::all_of(slots[std::size_t(SlotKind::ad_type)], [&](std::size_t ad_type) {
    return std::ranges::includes(rules.ad_type_platforms.at(ad_type), platforms);
  });
}

}  // namespace kelvra::planner
