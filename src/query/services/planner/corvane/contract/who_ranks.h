// 谁 after a rank (日本站上月销量前三是谁, 九部销售额最高的是谁) asks which goods rank so within
// the member named: the rows are the goods, which the ASINs are where the dataset keeps them.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the 谁 that follows the rank at `rank` stands, with the words between (是谁, 都是谁,
// 的是谁); none where it does not follow it, or where 谁 opens the rank (谁卖得最好), which may ask
// of anyone.
std::optional<planner::Span> who_after_rank(const py::Str& query, const planner::Span& rank);

// The answer's note that 谁 was read as the goods by the field labelled `label`.
py::Str who_as_goods_zh(const py::Str& written, const py::Str& label);

}  // namespace kelvra::corvane
