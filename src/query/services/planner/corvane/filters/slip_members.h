// A time or rank word typed by its sound (上粥 for 上周, 最搞 for 最高) that the account names a
// member by: a shop whose channels are 上粥-美国 and 上粥-日本, a department or a channel named
// 最搞. The member wins: the question is read again with the word as written, and the answer is
// told which member it named.
#pragma once

#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct SlipMember {
  planner::Text word;  // as the question wrote it, normalised
  py::Str written;     // as the user wrote it
  py::Str read_as;     // the time or rank word it would have been read as
  py::Str label;       // the field's label, or 店铺 for a shop of channels
  py::Str member;      // the authorised value, or the shop's name
};

// The slips of `question` that name a member the account may see, through the caller's
// enumeration function; none where the account's values may not be enumerated.
std::vector<SlipMember> members_typed_like_slips(const planner::QuestionText& question,
                                                 const py::Object& adapter,
                                                 const py::Object& enum_fn, bool auto_enum);

// What the answer is told of such a word: the member it named, and the word it was not read as.
py::Str slip_member_zh(const SlipMember& member);

// An ask about a member that a slip was read into (三布 as 三部, which the account has no
// department of) quotes the word as the user typed it, beside the name it was read as, so that the
// user finds their own words in it.
py::Dict quote_slips_in_asks(py::Dict contract, const planner::QuestionText& question);

}  // namespace kelvra::corvane
