// The verbs of chat that set two sides against each other or split the rows, each read as the
// plain word: PK一下 and pk下 as 对比一下 and 比一下, 对一下 as 比一下, 拉出来比 and 摆一起比 as
// 放一起比, 是高是低 and 多了还是少了 as 高还是低 and 多还是少, and, after 按 and a field's word
// in the same clause, 拆一下, 拆开看, 分一下 and 细分 as 分别看. The answer says how each was read.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The chat verbs of a normalised question, left to right, without overlap. One pass, a bounded
// look around each point.
std::vector<Typo> chat_verbs(TextView question);

}  // namespace kelvra::planner
