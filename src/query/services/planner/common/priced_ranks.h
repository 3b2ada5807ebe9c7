// A rank by how well members sell, asked in a currency (美国站用美元 日本站用日元 哪个站卖的多):
// a currency is the unit of an amount, never of a count, so the rank stands on the amount sold.
#pragma once

#include "figures.h"

namespace kelvra::planner {

// The note of a rank read on the amount sold because the question asks for a currency.
inline constexpr std::u32string_view RANKED_BY_AMOUNT_PRICED =
    U"按销售额排名：原文要求了币种，币种只用于金额；如需按销量（件数）排名，请在问题中写明。";

// Whether the normalised question names a currency that its amounts are to be shown in.
bool names_a_currency(TextView question);

// The hits with 卖得最多 and its siblings read on the amount sold where the question names a
// currency; elsewhere they stay on the units sold.
std::vector<FigureHit> amounts_where_priced(std::vector<FigureHit> hits, TextView question);

}  // namespace kelvra::planner
