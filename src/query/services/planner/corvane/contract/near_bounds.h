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

// Whether it puts the figure as only just past the number (才超过500, 才刚过万), not near under it.
bool just_past(const py::Str& written);

// How rows held to such a bound are read, told after it: how near a row must be is not written,
// so the rows under the number and nearest it are taken, each with what it lacks.
inline constexpr const char* NEAR_ROWS_READING_ZH =
    "，原文没有写明多近才算接近：按未超过该数值、在低于它的行中与它最接近的理解，作答时须写明各行与该数值相差"
    "多少，并向用户说明这一读法；已超过该数值的行另行写明，不算作接近";
// And rows held only just past it: those over the number and nearest it.
inline constexpr const char* JUST_PAST_ROWS_READING_ZH =
    "，原文没有写明超过多少才算刚过：按已超过该数值、在超过它的行中与它最接近的理解，作答时须写明各行超过该数值"
    "多少，并向用户说明这一读法；未超过该数值的行不算";

}  // namespace kelvra::corvane
