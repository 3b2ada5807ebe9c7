// Whether a question sets the members of a filter apart, each with a row of its own (九部和二部
// 差多少, 美国和日本上周销量, 一部二部九部排个序), or together as one sum (美国和日本加起来,
// 美国+日本).
#pragma once

#include <optional>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// How the question asks for its members: ranked among themselves, set apart to be compared or
// sorted, or listed each for its own figure.
struct MembersAsked {
  std::optional<py::Match> ranked;  // the words that rank them
  bool apart = false;
  bool listed = false;
};

// How `query`, normalised as `text`, asks for the members that the planned filters hold.
// `rows_before`: the plan already asks for rows of another field.
MembersAsked members_asked(const py::Dict& execution, const py::Dict& query_template,
                           const py::Str& query, const py::Str& text, bool rows_before);

// The words of `text` (normalised) that rank the members named among themselves (谁第一, 哪个最高,
// 排名), if any.
std::optional<py::Match> ranks_named(const py::Str& text);

// Whether the question asks each member's figure in English: respectively, japan and canada each.
bool asks_each_in_english(const py::Str& query);

// Where the words that set the members apart stand in `query`: each such word, and of 比, 哪个
// or 还是 with the word of more or less after them only those two.
planner::Spans words_setting_apart(const py::Str& query);

}  // namespace kelvra::corvane
