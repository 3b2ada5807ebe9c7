// Some of a field's members, which the question leaves unnamed (部分渠道, 有些部门, 某些国家):
// where the plan has a row for each of that field's members, every member the account sees is
// shown, and the answer is told that the question named none of them.
#pragma once

#include "../../common/ledger.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Reads the word of some in `ledger` wherever it stands before a field that the planned
// contract has rows of, and tells the answer so; the contract as it is otherwise.
py::Dict read_some_members(py::Dict contract, planner::Ledger& ledger);

}  // namespace kelvra::corvane
