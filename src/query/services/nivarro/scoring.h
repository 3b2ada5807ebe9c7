// How one catalog intent scores against a question: six text fields, each with its weight.
#pragma once

#include "reading.h"

namespace kelvra::intents {

// The points of one normalised field value: the weight when equal, 15 less when one contains the
// other, else the weight's share by the value's tokens that the question has.
std::int64_t match_text_score(const Text& value, const Text& question, std::int64_t weight);

struct IntentScore {
  std::int64_t score = 0;
  std::vector<py::Str> matched_terms;  // each once
  std::vector<py::Str> reasons;
};

IntentScore score_intent(const py::Dict& intent, const Text& question);

}  // namespace kelvra::intents
