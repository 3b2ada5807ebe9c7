// The words that put a claim to the reader at the end of a question, which ask whether it holds:
// 九部是二部的两倍，对吗; 都没超过2000吧; 超过600了是吧; 多了两成没错吧; 是不是真的.
#pragma once

#include <optional>

#include "../common/text.h"

namespace kelvra::corvane {

// Where such words end, when from `at` (past blanks and one comma) only they and the particles
// and marks that close a sentence are left; none otherwise.
std::optional<std::size_t> claim_tag_end(planner::TextView question, std::size_t at);

// Where such words stand at the end of the question, only closing particles and marks after them
// (超过600件了是吧, 过万了吧？); none where they do not.
std::optional<planner::Span> claim_tag_at_end(planner::TextView question);

}  // namespace kelvra::corvane
