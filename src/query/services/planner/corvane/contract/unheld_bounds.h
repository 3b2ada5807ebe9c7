// A bound named by a figure that staff keep elsewhere: 可售库存低于安全库存, 低于警戒线, 没达到
// 目标. No dataset of the account holds such a level, so no rows can be held to it: the ask says so
// and asks for the number.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct UnheldBound {
  planner::Span span;  // the comparison and the bound, in the normalised question
  py::Str bound;       // the bound as the question writes it (安全库存)
};

// The first such bound of the normalised question.
std::optional<UnheldBound> unheld_bound(const py::Str& question);

py::Str unheld_bound_zh(const UnheldBound& bound);

}  // namespace kelvra::corvane
