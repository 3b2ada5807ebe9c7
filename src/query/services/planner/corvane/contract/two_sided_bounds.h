// A bound written with both its ends and no word between them (大于100小于200, 不低于1万不到3万,
// 100以上200以下): the rows between the two, each end read by its own words.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

struct TwoSidedBound {
  py::Str first;   // the end written first, as written (大于100)
  py::Str second;  // the other (小于200)
};

// The two ends of `written`, where one keeps the rows above its number and the other those
// below; none where it is one end, or both ends keep the same side.
std::optional<TwoSidedBound> two_sided_bound(const py::Str& written);

// How the edges of `written` are read: each end with whether its number is held, where it has
// two; else what bound_reading_zh says.
py::Str edges_reading_zh(const py::Str& written);

}  // namespace kelvra::corvane
