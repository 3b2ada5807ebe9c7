// A number of days reached, set against the days that meet a bound: 销量超过100的天数有没有20天,
// 过万的日子够20天. The bound's own words are read as a condition; these are read here. (有没有10天
// 销量超过50, the number before the bound, is a number of days held, read with the days.)
#pragma once

#include <vector>

#include "condition.h"
#include "threshold_days.h"

namespace kelvra::corvane {

struct CountedDaysReached {
  DayCountBound bound;  // where the words stand
  bool second_read;     // the second condition is the number of days (够不够8天)
  py::Str written;      // told as 达到20天（原文「有没有20天」）
};

// The number of days reached beside the first of `conditions` (the second, where there are two,
// read inside it); none where none is.
std::optional<CountedDaysReached> counted_days_reached(const py::Str& text,
                                                       const std::vector<Condition>& conditions);

}  // namespace kelvra::corvane
