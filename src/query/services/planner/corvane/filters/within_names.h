// The whole that a member's share names after 在 or 占 (九部在星禾的占比, 在美国站里的份额,
// 占凯瑞的比例), which only a member the question binds can be.
#pragma once

#include <optional>
#include <vector>

#include "../text.h"
#include "shop_sites.h"

namespace kelvra::corvane {

// The words of the share `share` that name a whole binding neither a member a filter of
// `execution` bound nor a shop of `shops`: 在凯瑞 of 在凯瑞的占比, 凯瑞 of 占凯瑞的比例; none
// where the share names no such whole, or names a bound one, or one that another reader takes
// (占今年的比例, 占全公司的比例).
std::optional<planner::Span> unbound_whole_within(const py::Dict& execution,
                                                  const std::vector<ShopWhole>& shops,
                                                  const py::Str& share);

}  // namespace kelvra::corvane
