// Staff's own words for ranks, fields and figures, each read as the plain words that the planner
// reads, with a note of how: 垫底 after a count (哪两个渠道销量垫底) as 最差, 成交 and 成交量 as
// 销量, 最热卖 as 最畅销, 全部 before a field's word as each of its rows (or nothing, where the
// clause adds them up), 这条链接 right beside a code as that code, 主力渠道销量多少 as the leading
// rows, 美国是销量大头吗 as the member's place (leading_members.h), 贡献了多少 after the rank of
// what gave most as the figure ranked, and 没天 before a figure as 每天.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The readings of such words in a normalised question, left to right, without overlap. One pass,
// a bounded look ahead of each point.
std::vector<Typo> staff_words(TextView question);

}  // namespace kelvra::planner
