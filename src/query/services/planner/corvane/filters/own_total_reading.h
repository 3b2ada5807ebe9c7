// What a share of a member's own total reads off the question and the plan: the two members the
// plan keeps, and which of them the words after 占 name as the whole.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Words that point at a member and may stand with no field word after them, before its figure or
// alone: 它总销量, 其总额, 自己的销量, 占它自己多少.
inline constexpr std::u32string_view BARE_OWN_WORDS[] = {U"它自己", U"它自身", U"自己",
                                                         U"自身",   U"它",     U"其"};

struct Named {
  py::Str field;
  py::Str label;
  py::Object member;  // one value, as the filter keeps it
  std::vector<planner::Text> written;
  std::size_t at;      // where the question first writes it, or its size
  py::Str written_as;  // as the question wrote it
  bool shop = false;   // several values, every channel of the shop written
};

struct OwnTotal {
  planner::Span share;  // the words read
  py::Str quoted;       // as the answer quotes them
  py::Str whole_written;
  std::size_t whole;  // the index of the member that is the whole
  bool taken;         // the words name the field, not which member of it
};

// The two members that the plan keeps, one of each of two fields, with no rows but the total.
// The part may be several values (在美国和日本的销量占本部门多少), the whole only a shop's
// channels.
std::vector<Named> two_members(const py::Dict& execution, const planner::Text& text);

// The share of a member's own total that `query` asks, on the plan of `execution`; none where it
// asks no such share or the plan is not of that shape.
std::optional<OwnTotal> own_total_of(const py::Dict& execution, const py::Str& query);

}  // namespace kelvra::corvane
