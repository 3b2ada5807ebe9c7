// Words around a field word that ask for its rows though no breakdown form stands before it: a
// condition on a figure before it (超过2万的ASIN) and a rank after it (SKU销售额前十).
#pragma once

#include <string_view>

#include "extension/py.h"

namespace kelvra::corvane {

// Whether `head`, the question up to the field word, ends with a condition on a figure and 的:
// 超过2万的, 低于300件的, 为0的, 1000以上的, 100到200件之间的.
bool ends_with_condition(std::u32string_view head);

// Whether `rest`, the question after the field word, ranks its rows within the same clause and a
// short reach: 销售额排行榜, 销量排名, 销售额前十, 销量最高. A rank of days (最高的3天) does not.
bool ranked_after(std::u32string_view rest);

// Whether that rank ends in 的 and another field word (SKU销量前两名的站点, ASIN销售额最高的部门):
// the rank is that field's, and the word before it names the goods whose figure ranks it.
bool ranks_a_later_field(std::u32string_view rest);

// Whether the question names a field by one of the sellers' words for it: SKU, 店铺, 国家.
bool names_a_field(const py::Str& text);

// Whether it asks for members, though no field may name them: 上个月有销量的有几个, 出过单的是哪些,
// 昨天哪些没出单.
bool asks_for_members(const py::Str& text);

}  // namespace kelvra::corvane
