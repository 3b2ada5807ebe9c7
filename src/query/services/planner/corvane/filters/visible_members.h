// The members of an enumerated field that the account may see, as its permission enumeration lists
// them, and how an answer or an ask names them. Only what the enumeration returns is ever named, so
// no member that the account cannot see is shown. One enumeration stops at COMPONENT_ENUM_LIMIT
// values: a list that long may not hold every member, and every text of it says so.
#pragma once

#include "../../common/text.h"
#include "components.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The most members that one ask names; the rest are counted.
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

// What one enumeration tells of a field's visible members (Stage::visible_members): the names it
// returned, and why they are not known to be all of them, where they may not be: the enumeration
// failed, was not run, or stopped at its limit.
struct VisibleMembers {
  py::List names;
  py::Str short_of;  // empty where `names` is every member (none at all included)
  bool whole() const { return short_of.empty(); }
};

// Whether a list of authorised values is as long as one enumeration returns, and so may be cut.
bool may_be_cut(const py::List& members);

// “销售一部”、“销售二部”、“九部”; past `shown`, the first ones and 等.
py::Str members_zh(const py::List& members, std::size_t shown = MEMBERS_SHOWN);

// 当前账号可见的部门共 3 个：“销售一部”、“销售二部”、“九部”, naming at most `shown` of them. A list
// as long as one enumeration returns says 至少 and that it may not be whole.
py::Str visible_members_zh(const py::Str& label, const py::List& members,
                           std::size_t shown = MEMBERS_SHOWN);

}  // namespace kelvra::corvane
