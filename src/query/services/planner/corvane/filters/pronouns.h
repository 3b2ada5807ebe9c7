// A word that points back at a member named earlier in the question (九部上月销售额多少，它下面哪个
// ASIN卖得最好; 美国站上月销量多少，其中哪个SKU最多; 远川-美国的销量，该渠道的库存): where one
// member stands before it, of the field it names if it names one, it is that member, whose filter
// the plan keeps already, and the answer is told how it was read. Where several could be meant,
// the user is asked which.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// How the answer is told that a pointing word was read as the member written before it, which
// stands only while that member's filter does.
inline constexpr std::string_view READ_AS_NAMED_ZH = "」读作前面说过的";

// A member that the planned filters keep, as the question writes it and where it first does.
struct Member {
  py::Str written;
  py::Str label;
  std::size_t at;
  py::Str field;  // the filtered field, "" for an ASIN code
};

// The members that the planned filters keep which `normalized` writes, ASINs among them.
std::vector<Member> members_named(const py::Dict& execution, const py::Str& normalized);

// Reads the pointing words of `query` against the members that the planned filters name, and
// gives where the words read stand in `query`. Asks instead where more than one member may be
// meant. A word inside one of the time reader's `periods` is the time's, and left alone.
planner::Spans read_pointing_words(py::Dict contract, py::Dict execution, const py::Str& query,
                                   const planner::Spans& periods);

}  // namespace kelvra::corvane
