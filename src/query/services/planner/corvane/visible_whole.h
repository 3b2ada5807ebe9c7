// The whole that a share is taken of, where the question names one beyond the rows: 全公司,
// 整体, 总盘, 所有部门. The rows are what this account may see, so the whole that they add up to
// may leave out members it cannot see; the answer must say what the share is of.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The first such whole that the normalised question names, as written, or "".
py::Str named_whole(const py::Str& normalized_question);

// Where 占 and such a whole (占全公司的, 占整体) that end at `end`, blanks aside, start: the whole
// that a share word after them (比例, 百分比) is taken of.
std::optional<std::size_t> whole_claimed_before(const py::Str& normalized_question,
                                                std::size_t end);

// Where 在 and such a whole and 里 (在全公司里, 在整体中) that end at `end`, blanks aside, start.
std::optional<std::size_t> whole_within_before(const py::Str& normalized_question, std::size_t end);

// What the answer must say of the share's whole `word`, with the rows by the field `label`: the
// rows add up to what the account may see. With no whole named ("") the share is of that total,
// which the answer must say as well. Where the share is of some days of the rows alone
// (`days_asked`, 周末各国家销售额占比), the whole is the total of those days; where each period
// of rows by day has a share of its own (`each_period`, 每天九部在日本的占比), that period's.
py::Str visible_whole_zh(const py::Str& word, const py::Str& label, bool days_asked = false,
                         bool each_period = false);

}  // namespace kelvra::corvane
