// Where a figure word stands in a question as a word of its own: not inside another word (销售一部,
// 库存周转), not negated (没出单), and not of another quantity (客单价, 有货号).
#pragma once

#include <cstddef>
#include <optional>

#include "figures.h"

namespace kelvra::planner {

// Where the figure's word ends when it stands at `at` in a normalised question, or none.
std::optional<std::size_t> stands_at(const FigureWord& figure, TextView question, std::size_t at);

}  // namespace kelvra::planner
