// What a dataset card's description says it covers, and how it handles each slot.
#pragma once

#include "semantics.h"

namespace kelvra::planner {

enum class SlotMode { fixed, filterable, unsupported };
const char* name_of(SlotMode mode);

// The parts of a card that its profile reads.
struct CardText {
  std::optional<py::Object> description;  // empty when the card has none
  std::optional<py::Object> remarks;
  std::array<py::List, 3> field_terms;  // in the order of FIELD_TERM_KEYS
};

// Reads a card dict; a missing term list is a KeyError.
CardText card_text(const py::Dict& card);

using DomainSet = std::uint32_t;  // bit i for rules.domains[i]

struct Profile {
  py::Str text;  // description and remarks, joined by one blank
  Text normalized_text;
  DomainSet domains = 0;
  SlotReading slots;
  std::array<SlotMode, SLOT_COUNT> modes{};
  std::vector<Text> field_terms;  // normalised, each once

  bool has_domain(std::size_t index) const { return domains >> index & 1U; }
  const ValueSet& values(SlotKind kind) const { return slots[std::size_t(kind)]; }
  SlotMode mode(SlotKind kind) const { return modes[std::size_t(kind)]; }
};

Profile profile_card(const CardText& card, const Rules& rules);

// {card, domains, slots, slot_modes, text}, with the card itself under `card`.
py::Dict to_dict(const Profile& profile, const py::Object& card, const Rules& rules);

}  // namespace kelvra::planner
