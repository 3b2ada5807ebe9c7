// The rows picked by their place among the rows that a count took before them
// (前五的SKU，倒数第二个; 最高的三个部门 最后一个), which the pointing words read and which rank
// nothing of their own.
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

// The question with each row picked after a count of two or more, or after an order from the
// lowest, blanked, where one is; `limits` are the matches of the row counts, whose groups name
// the counted forms. None where nothing is picked.
std::optional<py::Str> without_picks(const py::Str& query, const std::vector<py::Match>& limits);

}  // namespace kelvra::corvane
