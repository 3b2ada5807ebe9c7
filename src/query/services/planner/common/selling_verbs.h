// Verbs of selling, read by their parts: 卖了多少件, 卖出去几单, 走了多少货, 销了多少钱.
#pragma once

#include <optional>

#include "figures.h"

namespace kelvra::planner {

// The selling verb that starts at `at` in a normalised question, with the figure it asks for and
// where it ends; none where no such verb starts there.
std::optional<FigureHit> selling_verb_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
