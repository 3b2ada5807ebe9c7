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
py::Str extract_requested_department_value(const py::Str& query);
py::Str extract_wide_suffix_department_value(const py::Str& query);
// Every numbered department of the question, in order, with where it stands.
std::vector<Mention> numbered_departments(const py::Str& query);
// The value after the label 部门, or "".
py::Str labelled_department(const py::Str& query);

}  // namespace kelvra::corvane
