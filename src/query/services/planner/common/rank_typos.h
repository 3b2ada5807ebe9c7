// 前 typed as 钱, its sound, before a count of rows: 销量钱三的ASIN is 销量前三的ASIN. Such a 钱
// is read as 前, one character for one, and the answer says how it was read.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The 钱 of the question that stand for 前, left to right, their `written` left empty.
std::vector<Typo> rank_typos(TextView question);

}  // namespace kelvra::planner
