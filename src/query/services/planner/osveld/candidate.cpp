/*
 * Turns candidates into the dicts that the contract publishes and puts them in their order. The
 * rank stays internal and is not written.
 */
#include "candidate.h"

namespace kelvra::planner {
namespace {

py::Dict to_dict(const Surplus& surplus) {
  return {{"slot_label_zh", surplus.slot_label},
          {"requested_zh", surplus.requested},
          {"surplus_zh", surplus.surplus}};
}

}  // namespace

py::Dict to_dict(const Candidate& candidate) {
  const Card& card = candidate.dataset->card;
  py::Dict entry{{"dataset_alias", card.alias},
                 {"dataset_name", card.name},
                 {"dataset_category", card.category},
                 {"score", candidate.score},
                 {"reasons", candidate.reasons}};
  // An absent coverage leaves the key out, while an empty one is published as an empty dict.
  if (candidate.grain_coverage) {
    py::Dict coverage;
    for (const Surplus& surplus : *candidate.grain_coverage) {
      coverage.set(name_of(surplus.slot), to_dict(surplus));
    }
    entry.set("grain_coverage", coverage);
  }
  return entry;
}

void sort_by_score(std::vector<Candidate>& candidates) {
  std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
    // Scores 90 for "b", 100 for "c" and 90 for "a" come out as c, a, b.
    if (a.score != b.score) return a.score > b.score;
    return a.dataset->card.folded_alias < b.dataset->card.folded_alias;
  });
}

}  // namespace kelvra::planner
