/*
 * Works out from a dataset card's wording which domains it covers, which slot values it names and
 * how far each slot can be filtered. card_text picks the needed parts out of the card,
 * profile_card matches them against the rules, and to_dict turns the result into Python objects.
 * Domains and slot values are held as positions in the rules, so to_dict needs the same Rules that
 * profile_card was given.
 */
#include "profile.h"

#include <algorithm>

#include "extension/set.h"

namespace kelvra::planner {
namespace {

py::Str text_of(const std::optional<py::Object>& value) { return value ? value->str() : py::Str(); }

bool shares_a_term(const std::vector<Text>& field_terms, const std::vector<Text>& names) {
  return std::ranges::any_of(names, [&](const Text& name) { return contains(field_terms, name); });
}

// set_intersection needs both inputs ascending, which a ValueSet is; the result is ascending too.
ValueSet intersection(const ValueSet& a, const ValueSet& b) {
  ValueSet both;
  std::ranges::set_intersection(a, b, std::back_inserter(both));
  return both;
}

}  // namespace

CardText card_text(const py::Dict& card) {
  CardText text{card.find("description"), card.find("remarks"), {}};
  for (std::size_t index = 0; index < 3; ++index) {
    text.field_terms[index] = card.at(FIELD_TERM_KEYS[index]).as<py::List>();
  }
  return text;
}

const char* name_of(SlotMode mode) {
  switch (mode) {
    case SlotMode::fixed: return "fixed";
    case SlotMode::filterable: return "filterable";
    default: return "unsupported";
  }
}

// The rules must have been read with their domains, slots, patterns, filter fields and
// compatibility. Without the patterns nothing matches and no error is raised; without the
// compatibility the at() below throws once a card names an ad type but no platform.
Profile profile_card(const CardText& card, const Rules& rules) {
  Profile profile;
  profile.text = text_of(card.description) + " " + text_of(card.remarks);
  profile.normalized_text = normalized(profile.text);
  const TextView text = profile.normalized_text;

  for (std::size_t index = 0; index < rules.domains.size(); ++index) {
    const Terms& patterns = rules.domains[index].record.patterns;
    if (std::ranges::any_of(patterns, [&](const Term& pattern) {
          return !literal_spans(pattern.match, text).empty();
        })) {
      // Matches at positions 0 and 2 give 1 | 4 = 5. A DomainSet has 32 bits, so the position must
      // stay below 32.
      profile.domains |= 1U << index;
    }
  }
  const ValueMatching matching{RecordPart::patterns, Finder::literal};
  for (const SlotKind kind : rules.slot_order) {
    profile.slots[std::size_t(kind)] = matched_values(text, rules.slot(kind), matching);
  }
  // A named ad type implies advertising, even where none of that domain's own patterns matched.
  const ValueSet& ad_types = profile.values(SlotKind::ad_type);
  if (!ad_types.empty()) {
    if (const auto advertising = rules.domain_index("advertising")) {
      profile.domains |= 1U << *advertising;
    }
  }

  for (const py::List& terms : card.field_terms) {
    for (const py::Object& term : terms) append_unique(profile.field_terms, normalized(term));
  }
  const bool platform_filter =
      shares_a_term(profile.field_terms, rules.filter_fields_of(SlotKind::platform));
  const bool ad_type_filter =
      shares_a_term(profile.field_terms, rules.filter_fields_of(SlotKind::ad_type));

  // Only platform and ad_type can be raised to filterable below; grain stays fixed or unsupported.
  for (std::size_t kind = 0; kind < SLOT_COUNT; ++kind) {
    profile.modes[kind] = profile.slots[kind].empty() ? SlotMode::unsupported : SlotMode::fixed;
  }
  ValueSet& platforms = profile.slots[std::size_t(SlotKind::platform)];
  SlotMode& platform_mode = profile.modes[std::size_t(SlotKind::platform)];
  if (!platforms.empty() && platform_filter) platform_mode = SlotMode::filterable;
  if (!ad_types.empty() && ad_type_filter) {
    profile.modes[std::size_t(SlotKind::ad_type)] = SlotMode::filterable;
  }
  // Ad types that run on platforms {0, 1, 2} and {1, 2} give {1, 2}. Ad types with no platform in
  // common leave the set empty while its mode is still fixed or filterable, so the mode alone does
  // not show that there are values.
  if (!ad_types.empty() && platforms.empty()) {
    // The platforms on which every named ad type runs.
    ValueSet inferred = rules.ad_type_platforms.at(ad_types.front());
    for (const std::size_t ad_type : ad_types) {
      inferred = intersection(inferred, rules.ad_type_platforms.at(ad_type));
    }
    platforms = std::move(inferred);
    platform_mode = platform_filter ? SlotMode::filterable : SlotMode::fixed;
  }
  return profile;
}

py::Dict to_dict(const Profile& profile, const py::Object& card, const Rules& rules) {
  py::Set domains;
  for (std::size_t index = 0; index < rules.domains.size(); ++index) {
    if (profile.has_domain(index)) domains.add(rules.domains[index].name);
  }
  py::Dict slots;
  py::Dict modes;
  // A slot that the rules leave out gets no entry in either dict.
  for (const SlotKind kind : rules.slot_order) {
    py::Set values;
    for (const std::size_t value : profile.values(kind)) {
      values.add(rules.slot(kind).values[value].key);
    }
    slots.set(name_of(kind), values);
    modes.set(name_of(kind), name_of(profile.mode(kind)));
  }
  return {{"card", card},
          {"domains", domains},
          {"slots", slots},
          {"slot_modes", modes},
          {"text", profile.text}};
}

}  // namespace kelvra::planner
