// The whole that a member's share names after 在 (九部在星禾的占比, 在美国站里的份额), which only
// a member the question binds can be.
#pragma once

#include <optional>
#include <vector>

#include "../text.h"
#include "shop_sites.h"

namespace kelvra::corvane {

// Where the words 在 and the whole end in the share `share` (在凯瑞的占比), where that whole is
// neither a member a filter of `execution` bound nor a shop of `shops`; none where the share names
// no whole after 在, or names a bound one.
std::optional<std::size_t> unbound_whole_within(const py::Dict& execution,
                                                const std::vector<ShopWhole>& shops,
                                                const py::Str& share);

}  // namespace kelvra::corvane
