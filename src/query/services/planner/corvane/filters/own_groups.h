// A member's share of the group it lies in (B0C1234567占它所在部门的多少, QM10023占所属国家的比例):
// which group that is, only the member's rows tell, so the rows are the member's field beside the
// group's, and the answer finds the member's group and divides by that group's rows.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Widens the planned template, kept to one member by a filter and broken down by one other field,
// to every member of that field beside the group's rows, and tells the answer how to read the
// share. Gives where the words of the share stand in `query`, none where the question asks no such
// share or the template is not of that shape.
planner::Spans widen_to_its_own_group(py::Dict contract, py::Dict execution, const py::Str& query);

}  // namespace kelvra::corvane
