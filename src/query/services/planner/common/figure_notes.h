// What the answer says of a figure read from words that name none, or name it loosely: 卖得最好
// ranked by the units, 库存 read as the sellable stock, 出单 counted in units sold.
#pragma once

#include <string_view>

namespace kelvra::planner::figure_names {

// 卖得最好 ranks by one figure; the answer says which, and how to ask for the other.
inline constexpr std::u32string_view RANKED_BY_UNITS =
    U"按销量排名；如需按销售额排名，请在问题中写明。";
// 多卖了两成, 卖得比加拿大少: one member sold more or less than another, set on the units.
inline constexpr std::u32string_view COMPARED_BY_UNITS =
    U"按销量比较；如需按销售额比较，请在问题中写明。";
// A rank with no figure (最差的ASIN, 上月爆款): how well a member did is the amount sold, how hot
// it sold the units.
inline constexpr std::u32string_view UNNAMED_BY_AMOUNT =
    U"未写明指标，按销售额排名；如需按销量排名，请在问题中写明。";
inline constexpr std::u32string_view UNNAMED_BY_UNITS =
    U"未写明指标，按销量排名；如需按销售额排名，请在问题中写明。";
// A change or a share that names no figure (上月vs前月, 远川占多少) is of the amount sold, as a
// judgement is; how a member did (表现怎么样, 卖得怎么样) is both figures.
inline constexpr std::u32string_view UNNAMED_CHANGE_BY_AMOUNT =
    U"未写明指标，按销售额比较；如需按销量比较，请在问题中写明。";
// 日本比加拿大强吗: the answer is yes or no, read off the two sides set against each other.
inline constexpr std::u32string_view UNNAMED_WHETHER_BY_AMOUNT =
    U"未写明指标，按销售额比较：回答须比较相比的两方各自的销售额，写出两方的数值，再说明前者是否"
    U"高于（强吗）或低于（弱吗）后者，不得只报其中一方；如需按销量比较，请在问题中写明。";
// 九部比二部高吗, 九部不如二部吗, 美国没日本好吗: yes or no, the way the word sets the first side.
inline constexpr std::u32string_view UNNAMED_WHETHER_ABOVE =
    U"未写明指标，按销售额比较：回答须写出相比的两方各自的销售额，前者高于后者即答「是」，否则答「否」"
    U"（相等时如实说明），不得只报其中一方；如需按销量比较，请在问题中写明。";
inline constexpr std::u32string_view UNNAMED_WHETHER_BELOW =
    U"未写明指标，按销售额比较：回答须写出相比的两方各自的销售额，前者低于后者即答「是」，否则答「否」"
    U"（相等时如实说明），不得只报其中一方；如需按销量比较，请在问题中写明。";
// 九部有没有二部高: whether the first comes up to the second, so a tie is a yes.
inline constexpr std::u32string_view UNNAMED_WHETHER_AT_LEAST =
    U"未写明指标，按销售额比较：回答须写出相比的两方各自的销售额，前者不低于后者（相等也算）即答「是」，"
    U"否则答「否」，不得只报其中一方；如需按销量比较，请在问题中写明。";
inline constexpr std::u32string_view UNNAMED_WHETHER_AT_MOST =
    U"未写明指标，按销售额比较：回答须写出相比的两方各自的销售额，前者不高于后者（相等也算）即答「是」，"
    U"否则答「否」，不得只报其中一方；如需按销量比较，请在问题中写明。";
inline constexpr std::u32string_view UNNAMED_SHARE_BY_AMOUNT =
    U"未写明指标，按销售额计算占比；如需按销量计算，请在问题中写明。";
inline constexpr std::u32string_view UNNAMED_BY_BOTH =
    U"未写明指标，按销售额和销量两项查询；如只需其中一项，请在问题中写明。";
// 出单 counts orders placed; a rank of them is taken on the units sold, which the answer says.
inline constexpr std::u32string_view ORDERS_AS_UNITS =
    U"按销量（售出件数）统计，一单可能不止一件；如需订单数，请在问题中写明。";
// Whether a member 出单 at all (没出单, 出过单) is read on its units sold, which the answer says.
inline constexpr std::u32string_view ORDERS_PLACED_AS_UNITS =
    U"按销量（售出件数）判断是否出单，不是按订单数；如需订单数，请在问题中写明。";
inline constexpr std::u32string_view STOCK_AS_SELLABLE =
    U"按可售库存查询；如需在途、预留等其他库存口径，请在问题中写明。";
inline constexpr std::u32string_view SALES_AS_AMOUNT =
    U"按销售额查询；如需销量（件数），请在问题中写明。";

}  // namespace kelvra::planner::figure_names
