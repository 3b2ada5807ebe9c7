// One proposed dataset, as the tiers build it and the contract publishes it.
#pragma once

#include "cards.h"

namespace kelvra::planner {

// A card with its profile, built once per call.
struct Dataset {
  Card card;
  Profile profile;
  Text description;  // normalised
  Text name;         // normalised
};

// Fixed slot values that a dataset carries beyond those asked for, which must be disclosed.
struct Surplus {
  SlotKind slot;
  py::Str slot_label;
  std::vector<py::Str> requested;
  std::vector<py::Str> surplus;
};
using Coverage = std::vector<Surplus>;  // in the order of the slots

// What a dataset carries beyond the question, part by part; smaller ranks better.
using Rank = std::array<std::size_t, 5>;

struct Candidate {
  const Dataset* dataset;
  int score;
  std::vector<py::Str> reasons;
  std::optional<Coverage> grain_coverage;
  Rank rank{};  // internal, never published
};

py::Dict to_dict(const Candidate& candidate);

// Highest score first, then by case-folded alias.
void sort_by_score(std::vector<Candidate>& candidates);

}  // namespace kelvra::planner
