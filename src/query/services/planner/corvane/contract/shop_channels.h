// A shop asked for where the dataset has no shop field: a shop sells on one channel per site, so
// the rows by channel answer both what each shop's site sold and, added up by shop, what each shop
// sold. That holds only where nothing else in the dataset may be the shop.
#pragma once

#include <string_view>

#include "extension/py.h"

namespace kelvra::corvane {

// What the answer says where the rows by channel answer for the shops that the user calls
// `written` (店铺, shop). Under a row limit the rows left out cannot be added up: the places are
// the channels' own, which the answer says. Rows in order are added up by shop before they are
// ranked.
py::Str shop_as_channel_zh(const py::Str& written, const py::Object& limit, bool ordered);
// What the answer says where a word of a site (站, 站点) was read as the country beside a channel.
py::Str site_as_country_zh(const py::Str& written);
// The note that stands for `note` once the rows it was written for under `limit` run in order
// with no limit (a rank from the bottom over members the account lists drops its limit once the
// members are known); any other note is returned as it is.
py::Str shop_note_without_limit(const py::Str& note, const py::Object& limit);

// Whether a dimension of this normalised label may be what the user calls a shop: a store, the
// company or the seller that owns the channels (门店, 公司, 卖家, 账号, seller). A code that one
// of them gives its goods (公司SKU, 卖家SKU) is none.
bool may_be_the_shop(std::u32string_view label);

}  // namespace kelvra::corvane
