// Whether a member holds a place among the rows of its field (九部是不是最高的, 日本排第一吗,
// 美国在前三吗, 日本是倒数第一吗): a yes or no that only every row, ordered by the figure, answers.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct WhetherPlace {
  planner::Span span;      // the words of the question, in its own offsets
  py::Str written;         // those words as written
  bool ascending = false;  // the place is counted from the bottom (最低, 倒数第一, 后三)
  py::Str place;  // the place asked after, as the answer should judge it (排第一, 在前3名之内)
};

// The first question of a member's place in `query`, none where it asks no yes or no of a place.
std::optional<WhetherPlace> read_whether_place(const py::Str& query);

// The note that tells the answer how to judge the place of `members` from the rows of `rows`,
// ordered by `figure` in the place's direction.
py::Str whether_place_zh(const WhetherPlace& place, const py::Str& members, const py::Str& rows,
                         const py::Str& figure);

// Whether `text` is the rank reader's note that the first row is the answer, which a place asked
// of a named member replaces.
bool first_row_note(const py::Str& text);

}  // namespace kelvra::corvane
