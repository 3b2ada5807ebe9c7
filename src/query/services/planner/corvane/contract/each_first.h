#pragma once

#include <vector>

#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

// Whether a rank of the first row stands over several figures that each ask their own
// (销售额和销量最高的ASIN分别是哪个), or a price is named where the first figure queried is not
// (单价和销量，哪个ASIN最高): no one order by the first figure answers it.
bool firsts_of_each(const py::Str& query, const py::Str& text, const AskedRanks& ranks,
                    const std::vector<py::Dict>& metrics);

// What the answer must read off the rows by the field, unsorted, with every figure: the first row
// of each figure asked, the lowest where the rank asks it (`lowest`).
py::Str first_of_each_zh(const py::Str& written, bool lowest, const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
