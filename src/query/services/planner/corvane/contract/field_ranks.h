// A rank written before a field word asks for that field's rows: 前5的SKU, 后3名的品牌, 最高的店铺,
// 最多的那个ASIN, and the rows left past one (除了前两名 其他ASIN).
#pragma once

#include <string_view>

namespace kelvra::corvane {

// Whether `head` ends with a rank: 前5, 后三名的, 倒数10个, top 5, 最高的, and the rows left past
// one (前两名 其他, 前三名之外的).
bool ends_with_rank(std::u32string_view head);

}  // namespace kelvra::corvane
