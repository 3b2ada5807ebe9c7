// The labels of the figures that staff name in their own words, shared by the tables of words and
// of selling verbs.
#pragma once

#include <string_view>

namespace kelvra::planner::figure_labels {

inline constexpr std::u32string_view AMOUNT = U"销售额", UNITS = U"销量";
inline constexpr std::u32string_view ORDERS = U"订单数", ORDERS_TOO = U"订单量";
inline constexpr std::u32string_view SELLABLE = U"可售库存", INBOUND = U"在途库存",
                                     RESERVED = U"预留库存";

}  // namespace kelvra::planner::figure_labels
