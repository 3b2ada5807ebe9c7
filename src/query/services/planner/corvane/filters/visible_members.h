// The members of an enumerated field that the account may see, as its permission enumeration lists
// them, and how an answer or an ask names them. Only what the enumeration returns is ever named, so
// no member that the account cannot see is shown.
#pragma once

#include "../../common/text.h"
#include "components.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The most members that one text names; the rest are counted.
inline constexpr std::size_t MEMBERS_SHOWN = 30;

// The enumerated fields of the account that a seller's field word names: 部门, 站点 for 国家, sku
// for 公司SKU and 渠道SKU, 店铺 for 渠道 where no field may be the shop (then `stood_in`). None for
// ASIN, which no enumeration lists.
struct NamedComponents {
  std::vector<const ComponentSpec*> specs;
  bool stood_in = false;
  bool asin_too = false;  // the word may mean an ASIN as well (产品), which none lists
};
NamedComponents components_named_by(const planner::Text& word, const py::Object& adapter);

// “销售一部”、“销售二部”、“九部”; past MEMBERS_SHOWN, the first ones and 等.
py::Str members_zh(const py::List& members);

// 当前账号可见的部门共 3 个：“销售一部”、“销售二部”、“九部”. A list as long as one enumeration
// returns may not be whole, and says so.
py::Str visible_members_zh(const py::Str& label, const py::List& members);

}  // namespace kelvra::corvane
