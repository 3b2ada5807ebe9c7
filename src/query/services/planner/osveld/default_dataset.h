// The instant comprehensive dataset, which the planner may recommend for the user to confirm.
#pragma once

#include "candidate.h"

namespace kelvra::planner {

bool is_default_dataset(const Dataset& dataset);

// The candidate of the default dataset when it is unique and covers the question's domains,
// slots and metrics; else nothing.
std::optional<Candidate> default_dataset_candidate(const std::vector<Dataset>& datasets,
                                                   DomainSet domains, const SlotReading& slots,
                                                   const std::vector<py::Str>& metrics,
                                                   const Rules& rules);

}  // namespace kelvra::planner
