// planner_contract_v2: the one result of a selection, which never runs a query.
#pragma once

#include "candidate.h"

namespace kelvra::planner {

enum class Status { candidate_ready, clarify_required };

struct Outcome {
  Status status;
  py::Str intent;
  py::Dict slots;  // slot name to a list of value names
  std::span<const Candidate> candidates;
  const char* missing = nullptr;  // one code of missing information, or none
};

// Raises ValueError "planner_output_too_large" above MAX_OUTPUT_BYTES of compact JSON.
py::Dict write_contract(const Outcome& outcome);

// The default dataset in place of the outcome, for the user to confirm.
py::Dict recommendation(const py::Str& intent, const py::Dict& slots, const Candidate& candidate);

}  // namespace kelvra::planner
