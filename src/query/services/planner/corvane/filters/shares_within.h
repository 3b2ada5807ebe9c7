// Each row's share of the one member that both keeps the rows and is their whole (九部各SKU销量占
// 九部的比例, 日本站各ASIN占本站多少, 九部各SKU占部门的份额, 占它自己多少): the rows are the
// member's own, so its filter stays, and their sum is the member's total. Of everything the account
// sells (九部各SKU占全部销量多少, 占公司总销量的比例, 九部日本站各ASIN占全部销量), the members'
// rows are read among every row.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the planned template is kept to one member by a filter and broken down by another field,
// and the words after 占 name that member as the whole (the member itself, a word that points at
// it, its field alone, or a total of no one's, 占总销量, which the answer is told is taken as the
// member's), keeps the filter, takes away the breakdown by the member's own field that its field
// word added, returns every row of the member ordered by the figure, and tells the answer to divide
// each row by their sum. Where the words name everything the account sells, the filters (one
// member each) go and the rows are broken down by the members' fields too, the members' rows to
// read over the sum of all. Gives where the words of the share stand in `query`, none where the
// question asks no such share or the template is not of that shape.
planner::Spans keep_the_share_within_the_member(py::Dict contract, py::Dict execution,
                                                const py::Str& query);

// `query` with the words of such a share's whole blanked where they point at the member (占它自己,
// 占本部门): that share reads them, not the reader of words that point back.
py::Str without_the_member_pointed_at(const py::Dict& contract, const py::Dict& execution,
                                      const py::Str& query);

}  // namespace kelvra::corvane
