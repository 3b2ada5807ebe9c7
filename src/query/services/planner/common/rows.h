// How many rows one answer carries: the most that a run fetches when it completes a result that
// came back as one page.
#pragma once

#include <cstdint>

namespace kelvra::planner {

inline constexpr std::int64_t MAX_ANSWER_ROWS = 5000;

}  // namespace kelvra::planner
