// 店 after a channel's short name (远川店, 星禾店铺) calls the member a shop, as staff call a
// channel: it is read with the name.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the word for a shop after `value` (in `text`, the question's component form) ends, when
// `value` is the short name of a channel the filters settled on and 店 or 店铺 follows it, or 的
// and either (远川的店).
std::optional<planner::Span> shop_word_after(const planner::Text& text, planner::Span value,
                                             const py::Dict& execution);

}  // namespace kelvra::corvane
