// One period asked as a multiple or a share of the other: 上周销量是上上周的几倍, 本月是上月的
// 百分之多少, 上周销量是上上周的多少, 占上上周的几成. The two periods' totals give it, the first
// over the second.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

struct PeriodRatio {
  planner::Span words;  // from 是 to the word of the ratio
  planner::Span ratio;  // 几倍, 百分之几, 多少
};

// The ratio asked between the period written first and the one after 是, or none.
std::optional<PeriodRatio> period_ratio(const py::Str& normalized_question);

// What the answer is told: both periods' totals and the first over the second, in the form asked.
py::Str period_ratio_zh(const py::Dict& scope, const py::Str& written);

}  // namespace kelvra::corvane
