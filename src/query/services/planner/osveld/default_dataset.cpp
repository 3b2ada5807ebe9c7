/*
 * Finds the one dataset known as the instant comprehensive dataset and offers it if it can answer
 * the question. The checks run over domains, then slots, then metrics, and the first failure
 * yields no candidate. The result carries its surplus, so that a wider fixed scope is disclosed
 * with it.
 */
#include "default_dataset.h"

#include "constants.h"
#include "coverage.h"

namespace kelvra::planner {
namespace {

constexpr py::Late metric_term_is_covered{"kelvra.query.services.planner.field_semantics",
                                          "metric_term_is_covered"};

// A platform the description does not name can still be filtered through a selectable column.
bool selects_platform(const Card& card, const Rules& rules) {
  // List 2 of the field terms holds the columns that are compared with the rules' filter fields
  // for platforms; one match is enough.
  return std::ranges::any_of(card.text.field_terms[2], [&](const py::Object& term) {
    return contains(rules.filter_fields_of(SlotKind::platform), normalized(term));
  });
}

}  // namespace

bool is_default_dataset(const Dataset& dataset) {
  if (dataset.card.category != "normal") return false;
  const Text target = normalized(py::Str(DEFAULT_DATASET_DISPLAY_NAME));
  // Either the name or the description may carry the display name, but it must be the whole text
  // once normalised.
  return dataset.name == target || dataset.description == target;
}

std::optional<Candidate> default_dataset_candidate(const std::vector<Dataset>& datasets,
                                                   DomainSet domains, const SlotReading& slots,
                                                   const std::vector<py::Str>& metrics,
                                                   const Rules& rules) {
  const Dataset* found = nullptr;
  for (const Dataset& dataset : datasets) {
    if (!is_default_dataset(dataset)) continue;
    if (found) return py::None;  // two of them: none is the default
    found = &dataset;
  }
  if (!found) return py::None;
  const Profile& profile = found->profile;
  if (!domains_are_covered(profile, domains, rules)) return py::None;
  for (const SlotKind slot : rules.slot_order) {
    const ValueSet& requested = slots[std::size_t(slot)];
    // A slot that the question leaves open sets no condition.
    if (requested.empty() || slot_is_covered(profile, slot, requested, rules)) continue;
    if (slot == SlotKind::platform && selects_platform(found->card, rules)) continue;
    return py::None;
  }
  for (const py::Str& metric : metrics) {
    // List 1 of the field terms is what each metric is checked against, and a single uncovered
    // metric ends the search.
    if (!metric_term_is_covered(metric, found->card.text.field_terms[1]).truthy()) {
      return py::None;
    }
  }
  return Candidate{found,
                   EXPLICIT_DESCRIPTION_SCORE,
                   {"default_instant_comprehensive"},
                   extra_slot_terms(profile, slots, rules),
                   {}};
}

}  // namespace kelvra::planner
