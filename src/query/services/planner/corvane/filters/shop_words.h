// 店 after a channel's short name (远川店, 星禾店铺) calls the member a shop, as staff call a
// channel, and 里面 or 当中 after it (星禾里面哪个站) speaks of its channels: each is read with
// the name.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where a word for among a member's rows after `end` ends (九部里面, 美国站当中), where one stands
// there: the member is the filter, and the rows are those inside it.
std::optional<planner::Span> among_word_after(const planner::Text& text, std::size_t end);

// Where the word for a shop after `value` (in `text`, the question's component form) ends, when
// `value` is the short name of a channel the filters settled on and 店 or 店铺 follows it, or 的
// and either (远川的店), or a word for among them (里面, 当中, 之中).
std::optional<planner::Span> shop_word_after(const planner::Text& text, planner::Span value,
                                             const py::Dict& execution);

}  // namespace kelvra::corvane
