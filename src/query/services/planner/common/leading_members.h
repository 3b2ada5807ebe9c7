// Whether a member leads, asked in staff's words: 美国是销量大头吗, 日本销量第一吗, 九部卖得最好吗,
// 九部是销售额最高的部门吗, and the member named after the rank (销量最高的是九部吗). Each is read
// as the member's place among every row (九部销量排第几), with a note that the answer gives its
// place, figure and share, and says yes only where it is first.
#pragma once

#include <optional>

#include "text.h"

namespace kelvra::planner {

// The reading of such words that starts at `at` of a normalised question, if any.
std::optional<Typo> member_lead_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
