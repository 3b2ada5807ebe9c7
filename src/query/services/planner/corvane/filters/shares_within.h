// Each row's share of the one member that both keeps the rows and is their whole (九部各SKU销量占
// 九部的比例, 日本站各ASIN占本站多少, 九部各SKU占部门的份额): the rows are the member's own, so
// its filter stays, and their sum is the member's total.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the planned template is kept to one member by a filter and broken down by another field,
// and the words after 占 name that member as the whole (the member itself, a word that points at
// it, or its field alone), keeps the filter, takes away the breakdown by the member's own field
// that its field word added, returns every row of the member ordered by the figure, and tells the
// answer to divide each row by their sum. Gives where the words of the share stand in `query`,
// none where the question asks no such share or the template is not of that shape.
planner::Spans keep_the_share_within_the_member(py::Dict contract, py::Dict execution,
                                                const py::Str& query);

}  // namespace kelvra::corvane
