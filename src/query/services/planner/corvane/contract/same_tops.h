// Whether the tops of two figures are one member (销量第一和销售额第一是同一个吗,
// 销量最高的和销售额 最高的是不是同一个ASIN): no one order gives both, so every row comes with both
// figures, and the answer finds the top by each and says whether they agree.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// Where the normalised question asks it, the whole passage; none where it does not, or the ends
// asked are not both the top or both the bottom.
struct SameTops {
  planner::Span span;
  py::Str written;
  bool bottom = false;  // 最低的 and 最低的: the last row by each
};
std::optional<SameTops> read_same_tops(const py::Str& normalized_question);

py::Str same_tops_disclosure_zh(const SameTops& tops, const py::Str& rows,
                                const std::vector<py::Str>& figures);

}  // namespace kelvra::corvane
