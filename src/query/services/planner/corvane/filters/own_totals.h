// A member's part in its own total over another field (九部上月在美国的销量占本部门的多少,
// B0C1234567在加拿大卖的占它总销量多少, 美国站里九部占该站点多少): the whole is the member that
// the words after 占 name, in every member of the other field, not every member of its own field.
// So its filter stays, the other field's rows come back, and the answer divides the part's row by
// their sum.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// `query` with the words of such a share blanked, where the plan is one total kept to one member of
// each of two fields and the words after 占 name one of them as the whole; `query` itself
// otherwise. A pointing word among them (它总销量, 该站点) is the whole's, which no other reader
// need take.
py::Str without_own_total_share(const py::Dict& execution, const py::Str& query);

// Whether the shop `stem`, written before a share of this kind, is the share's whole (星禾在美国的
// 销量占本店多少, 星禾在日本卖的占它总销量几成): then it stands for every channel of it, not the
// one in the country beside it.
bool shop_is_its_own_whole(const py::Str& query, const py::Str& stem);

// Gives the plan the rows of the other field kept to the member that is the whole, and tells the
// answer to read the part's row over their sum, and which whole was taken where the words leave
// it open (占部门总额). Gives where the words of the share stand, none where it is no such share.
planner::Spans widen_to_the_own_total(py::Dict contract, py::Dict execution, const py::Str& query);

}  // namespace kelvra::corvane
