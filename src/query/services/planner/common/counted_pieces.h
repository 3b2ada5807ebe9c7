// A bound counted in pieces where the question names no figure (每天都超过10件, 不到5件的SKU,
// 卖了10件以上): what is counted in pieces and bounded so is the units sold. A stock named
// anywhere in the question counts its own pieces.
#pragma once

#include <vector>

#include "figures.h"

namespace kelvra::planner {

// What the answer is told of such a reading, after the 件 it quotes.
inline constexpr std::u32string_view PIECES_AS_UNITS =
    U"是件数，原文没有写是哪个指标，按销量（卖出的件数）理解";

// What the answer is told of a bound in money where the question names no figure (超过5000元的ASIN,
// 销售超过3000块的SKU): the amount sold.
inline constexpr std::u32string_view MONEY_AS_AMOUNT =
    U"是金额，原文没有写是哪个指标，按销售额（卖出的金额）理解";

// The hits of the first bound in pieces in a normalised question that names no figure: its 件, and
// the verb of selling right before the bound (卖了超过10件); none where no bound counts pieces or a
// stock is named.
std::vector<FigureHit> units_where_pieces_bounded(TextView question);

// What the answer is told where the verb of selling is bounded by a number with no unit (卖超过50):
// the units sold, as 卖得最多 ranks by.
inline constexpr std::u32string_view SOLD_BARE_AS_UNITS =
    U"后的数字没有写单位，按销量（卖出的件数）理解；如指销售额，请在问题中写明";

// The hit of the verb of selling right before a bound by a plain number with no unit, in a
// normalised question that names no figure (卖超过50的ASIN, 有没有10天卖了超过30); none where the
// number has a unit or a magnitude (卖超过1万), or a stock is named.
std::vector<FigureHit> units_where_sold_bounded(TextView question);

// The hit of the 元 or 块 of the first bound in money in a normalised question that names no
// figure; none where no bound counts money or a stock is named, whose money is its value.
std::vector<FigureHit> amount_where_money_bounded(TextView question);

// The hits, with the 元 or 块 of a bound in money read on the amount sold where that bound follows
// one on the units sold with no figure of its own (销量超过100，低于500元, 销量过百但不到3000块):
// money bounds no count of pieces. The hits as they are where an amount is read already or a stock
// is named.
std::vector<FigureHit> amount_where_money_bounds_units(std::vector<FigureHit> hits,
                                                       TextView question);

// What the answer is told of a bound in money written right after the units sold (销量不到1000块,
// 销量超过2万元): money counts no pieces, so the bound is read on the amount sold.
inline constexpr std::u32string_view MONEY_ON_UNITS_AS_AMOUNT =
    U"是金额，而它前面的指标记的是件数，不能按金额比较：这个界限按销售额（卖出的金额）判断";

// The hits, with the unit of such a bound read on the amount sold; as they are where an amount is
// read already, a stock is named or no bound in money follows the units sold.
std::vector<FigureHit> amount_where_money_bounds_a_count(std::vector<FigureHit> hits,
                                                         TextView question);

// The hit of the 单 of the first bound counted in orders in a normalised question that names no
// figure (上千单的SKU, 超过100单): the orders, which only a dataset that counts them holds; none
// where no bound counts orders or a stock is named.
std::vector<FigureHit> orders_where_bounded(TextView question);

// Whether the figure is that verb of selling: it names the units sold, which the bound is on, and
// no figure of its own before the bound.
bool sells_in_pieces(const FigureWord& figure);

}  // namespace kelvra::planner
