// How a question names a department: by its number (九部, 项目3部), after the label 部门, or as a
// name with the suffix 部; and when two spellings are one department.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// A text of the question and where it stands there.
struct Mention {
  py::Str text;
  planner::Span at;
};

// Departments: 「9部」 equals 「九部」 but never 「项目九部」, and 「销售1部」 equals 「销售一部」.
py::Str normalize_department_value(const py::Str& value);
// The normalised words of a department's name before its number (销售 of 销售一部), or "" for a
// name without any or without a number.
py::Str department_name_words(const py::Str& value);
// A name after the label ends where a period that the time reader took starts (`periods`).
py::Str extract_requested_department_value(const py::Str& query, const planner::Spans& periods);
py::Str extract_wide_suffix_department_value(const py::Str& query);
// The text without the words that open a request before a name: 「上月帮我看下星禾」 gives
// 「星禾」.
py::Str without_lead_words(py::Str text);
// Every numbered department of the question, in order, with where it stands.
std::vector<Mention> numbered_departments(const py::Str& query);
// The value after the label 部门, or "".
py::Str labelled_department(const py::Str& query, const planner::Spans& periods = {});
// Whether the 一部分 at `at` of `text` says some of them rather than naming the department 一部,
// as it does where no name's words stand before it (上月一部分渠道, 其中一部分; 销售一部分渠道 is
// 销售一部, by channel). False where 一部分 does not stand there.
bool some_of_them_at(const py::Str& text, std::size_t at);

}  // namespace kelvra::corvane
