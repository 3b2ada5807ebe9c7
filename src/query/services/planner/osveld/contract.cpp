/*
 * Writes the outcome of a selection as the contract dict, with at most MAX_CANDIDATES candidates
 * and execution marked as not allowed. A recommendation goes through the same writer with one
 * candidate and then gains its own key.
 */
#include "contract.h"

#include "constants.h"
#include "extension/code_point.h"

namespace kelvra::planner {
namespace {

// A ready status decides before the missing code is looked at. The code may be null, so it is
// tested before the comparison by content.
const char* next_action(Status status, const char* missing) {
  if (status == Status::candidate_ready) return "get_dataset_guidance";
  if (missing && std::string_view(missing) == "query") return "clarify_query";
  return "clarify_dataset";
}

}  // namespace

py::Dict write_contract(const Outcome& outcome) {
  const std::size_t count = std::min(outcome.candidates.size(), MAX_CANDIDATES);
  // A null pointer and an empty code both mean that nothing is missing.
  const bool missing = outcome.missing && *outcome.missing;
  const py::Dict contract{
      {"contract", CONTRACT},
      {"planner_status",
       outcome.status == Status::candidate_ready ? "candidate_ready" : "clarify_required"},
      {"query_execution_allowed", false},
      {"intent", outcome.intent},
      {"slots", outcome.slots},
      {"dataset_candidates",
       py::List::from(outcome.candidates.first(count),
                      [](const Candidate& candidate) { return to_dict(candidate); })},
      {"missing_information", missing ? py::List{outcome.missing} : py::List()},
      {"next_action", next_action(outcome.status, outcome.missing)}};
  const py::Str text = json::dump(contract, {.compact = true});
  // The size is taken after the cut to MAX_CANDIDATES, and an oversized contract is refused, not
  // shortened.
  if (py::utf8_length(text.code_points()) > MAX_OUTPUT_BYTES) {
    throw py::Error(py::ValueError, "planner_output_too_large");
  }
  return contract;
}

py::Dict recommendation(const py::Str& intent, const py::Dict& slots, const Candidate& candidate) {
  py::Dict contract = write_contract(
      {Status::candidate_ready, intent, slots.copy(), std::span(&candidate, 1), nullptr});
  contract.set("default_dataset_recommendation",
               py::Dict{{"kind", "instant_comprehensive"}, {"confirmation_required", true}});
  return contract;
}

}  // namespace kelvra::planner
