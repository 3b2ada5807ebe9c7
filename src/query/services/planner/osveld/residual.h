// What the rules leave unexplained in a question, and the default ad report test, both of which
// typed scoring weighs.
#pragma once

#include "candidate.h"

namespace kelvra::planner {

// The words of the question that neither request phrasing nor the rules account for, each once.
std::vector<Text> query_tokens(TextView question, const std::vector<Text>& matched_terms);

// The dataset is the Chinese default ad report for exactly the requested ad types, and the
// question uses one of its Chinese metric terms.
bool default_ad_report(const Dataset& dataset, const SlotReading& slots, TextView question);

}  // namespace kelvra::planner
