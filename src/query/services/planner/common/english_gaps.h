// How much more or less one member sold than another, asked in English with the member between
// (how much more did the US sell than Japan): both figures, as 卖了多少 asks, for the answer to
// take the gap of each.
#pragma once

#include <optional>

#include "figures.h"

namespace kelvra::planner {

// The gap asked in selling that starts at `at` in a normalised question, from its how much to its
// verb; none where no such gap starts there.
std::optional<FigureHit> english_sold_gap_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
