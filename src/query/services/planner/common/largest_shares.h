// Where most of a figure comes from, asked with the figure inside the words
// (大部分销量来自哪个渠道, 哪个渠道贡献了大部分销量) or left out (主要靠哪个渠道): each is read as
// the member of the largest share, 销量占比最高, and the answer is told to say whether that share
// is more than half. Only a clause that asks which member or whether is read so.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The readings of such words in a normalised question, left to right, without overlap, their
// `written` left empty. One pass, a bounded look ahead of each point.
std::vector<Typo> largest_shares(TextView question);

}  // namespace kelvra::planner
