// A shop asked for where the dataset has no shop field: a shop sells on one channel per site, so
// the rows by channel answer both what each shop's site sold and, added up by shop, what each shop
// sold. That holds only where nothing else in the dataset may be the shop.
#pragma once

#include <string_view>

namespace kelvra::corvane {

// What the answer says where the rows by channel answer for the shops.
inline constexpr const char* SHOP_AS_CHANNEL =
    "按渠道拆分（当前数据集没有店铺字段）：一个渠道即一个店铺在一个站点；如问的是店铺在各站点的合计，"
    "须把同一店铺的各渠道相加后作答，并说明这样读取。";

// Whether a dimension of this normalised label may be what the user calls a shop: a store, the
// company or the seller that owns the channels (门店, 公司, 卖家, 账号, seller). A code that one
// of them gives its goods (公司SKU, 卖家SKU) is none.
bool may_be_the_shop(std::u32string_view label);

}  // namespace kelvra::corvane
