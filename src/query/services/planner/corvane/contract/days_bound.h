// A bound on a span of time that stands for no figure (skus over 30 days, 超过30天的SKU): the days
// may be the window (the last 30 days) or how long the goods have been held, which no dataset
// records. With no figure named, nothing tells which: the ask says both readings.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the normalised question bounds a span of days, weeks or months; none where it does not.
std::optional<planner::Span> days_bound(const py::Str& question);

// The ask, with the figures that the account holds (销售额、销量).
py::Str days_bound_zh(const py::Str& written, const py::Str& figures);

}  // namespace kelvra::corvane
