// 那 typed for 哪, its sound, where a question ends by asking which: 销量前两名的国家是那两个,
// 卖得最好的SKU是那个, 分别是那些. A 那 that points at a member said before (那个ASIN上月销量)
// stands before what it points at, never at the end after 是, and is left as written.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The 那 of the question that stand for 哪, left to right, their `written` left empty.
std::vector<Typo> which_typos(TextView question);

}  // namespace kelvra::planner
