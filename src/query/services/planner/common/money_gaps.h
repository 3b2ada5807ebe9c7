// How far apart two amounts are, asked in money: 差多少钱, 差几块, 多卖了多少钱, 少多少美元. The
// gap is of the amount sold, never of the units, beside whatever another word ranks by (谁卖得多
// 差多少钱 ranks by the units and subtracts the amounts).
#pragma once

#include <optional>

#include "figures.h"

namespace kelvra::planner {

// The note the answer is told of such a gap.
inline constexpr std::u32string_view GAP_IN_MONEY =
    U"问的是金额之差，按销售额之差作答，不得以销量（件数）之差作答。";

// The gap asked in money that starts at `at` in a normalised question, read on the amount sold;
// none where no such gap starts there.
std::optional<FigureHit> money_gap_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
