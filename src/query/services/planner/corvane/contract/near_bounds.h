// A bound asked how near the figure is to it (快超过1000了吗, 快达到10万, 差不多过万, 才超过500):
// not whether the figure meets it, which 已经超过 and 刚超过 ask.
#pragma once

#include <vector>

#include "thresholds.h"

namespace kelvra::corvane {

// Whether a bound as written from its figure asks how near the figure is to it.
bool asks_how_near(const py::Str& written);

// What the answer of the one total must do where the bound asks how near it is: give the figure
// and what lies between it and the number, not a bare yes or no.
py::Str near_total_disclosure_zh(const std::vector<Threshold>& thresholds, bool compared);

// Why rows held to such a bound are asked about: how near a row must be is not written.
inline constexpr const char* NEAR_ROWS_ZH =
    "问的是离该数值还有多近，逐行查询时多近才算接近没有写明，可改问一个范围（在某个数到该数值之间）";

}  // namespace kelvra::corvane
