// The words staff write before a product's code (货号QM10023, 款号：QM10023, 编号 B0C1234567,
// SKUQM10023): a label of the code, which names no figure, time or goods of its own. The code is
// read as the member of the field whose filter took it, and the answer is told so.
#pragma once

#include "../../common/ledger.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Whether such a label ends right before `at` in the normalised question, blanks or a copula
// between: the code at `at` is led by it, and opens no clause of its own.
bool labelled_code_at(planner::TextView text, std::size_t at);

// Reads each such label before a code that a filter of the planned contract took, and tells the
// answer which field the code was read in; the contract as it is otherwise.
py::Dict read_code_labels(py::Dict contract, planner::Ledger& ledger);

}  // namespace kelvra::corvane
