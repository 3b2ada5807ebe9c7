// Money asked where the sales are counted: a gap in money (差多少钱, 差几块, 多卖了多少钱), and
// money asked beside a count of the units sold (谁卖得最多 多少钱, 卖得好 金额多少). Either is the
// amount sold, never the units, beside whatever another word ranks by (谁卖得多 差多少钱 ranks by
// the units and subtracts the amounts).
#pragma once

#include <optional>
#include <vector>

#include "figures.h"

namespace kelvra::planner {

// What the answer is told of each reading.
inline constexpr std::u32string_view GAP_IN_MONEY =
    U"问的是金额之差，按销售额之差作答，不得以销量（件数）之差作答。";
inline constexpr std::u32string_view AMOUNT_WORD_READ =
    U"按销售额（卖出的金额）作答；如需其他金额，请在问题中写明。";
inline constexpr std::u32string_view MONEY_BESIDE_UNITS =
    U"问的是金额，按销售额（卖出的金额）作答，不是单价，也不得以销量（件数）作答。";

// The gap asked in money that starts at `at` in a normalised question, read on the amount sold;
// none where no such gap starts there.
std::optional<FigureHit> money_gap_at(TextView question, std::size_t at);

// The hits, with the money asked beside a count of the units sold that no hit reads and that no
// stock word stands before, read on the amount sold, in the question's order. Hits that read an
// amount already are returned as they are. Beside a price (均价差几块), a gap in money is the
// price's, and the gap's note of the amount sold is dropped.
std::vector<FigureHit> money_beside_units(std::vector<FigureHit> hits, TextView question);

// Whether a figure's label names a sum of money: 销售额, 退款金额, 广告费, 佣金, 毛利, 成本; no
// rate or count of one (毛利率, 退款单数).
bool names_a_sum(TextView label);

// The hits, with each 金额 or 钱 that stands by itself and that no hit reads read on the amount
// sold: told where no other word reads an amount. 退款金额, 价钱 and the money of a stock are not.
std::vector<FigureHit> amount_words_alone(std::vector<FigureHit> hits, TextView question);

}  // namespace kelvra::planner
