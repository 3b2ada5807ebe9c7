// Problem signals: one line that names a structured error (system, operation, code and the message
// with its volatile parts masked), so that feedbacks reporting one error can be found and merged.
#pragma once

#include "classification.h"

namespace kelvra::insight {

const py::Regex& uuid_pattern();
const py::Regex& volatile_number_pattern();

// None for a feedback without an error message.
std::optional<py::Str> normalized_problem_signal(const py::Dict& item);

// Every feedback with a signal takes the semantic fields of the most confident classification of
// that signal (the earliest on a tie); each keeps its own UUID and confidence.
ClassificationMap reconcile_repeated_signatures(const std::vector<py::Dict>& feedbacks,
                                                const ClassificationMap& classifications);

}  // namespace kelvra::insight
