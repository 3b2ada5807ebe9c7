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

// How rows held to such a bound are read, told after it: how near a row must be is not written,
// so the rows under the number and nearest it are taken, each with what it lacks.
inline constexpr const char* NEAR_ROWS_READING_ZH =
    "，原文没有写明多近才算接近：按未超过该数值、在低于它的行中与它最接近的理解，作答时须写明各行与该数值相差"
    "多少，并向用户说明这一读法；已超过该数值的行另行写明，不算作接近";

}  // namespace kelvra::corvane
