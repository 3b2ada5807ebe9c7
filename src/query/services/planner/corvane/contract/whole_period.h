#pragma once

#include <functional>

#include <optional>

#include "breakdown.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Whether the grain asked (月销量, 周销量, not a mean per period) has one period in the window,
// which that period is from its first day up to its last or to today, with no other period set
// beside it: 上月 of 上月九部月销量超过1000吗 is one month, whose total answers.
bool window_is_one_period(const std::optional<py::Dict>& scope, const TimeBreakdown& breakdown);

// What the user is asked where the question ranks periods of the grain (最高的一周, 最好的一个月),
// or days (最高的一天), but the window holds one of them alone (上周是不是销量最高的一周,
// 昨天是不是最高的一天): its rows could only make it the highest of one. The ask names the period
// asked and which periods it may be set against; none where the window holds more than one such
// period, or another is compared beside it. Where `members_named()`, a bare 是不是最高 is left to
// the member's place among members, and only periods ranked in so many words ask; it is called only
// then, as reading the members walks the whole question.
std::optional<py::Str> lone_period_ranked_zh(const std::optional<py::Dict>& scope,
                                             const TimeBreakdown& breakdown,
                                             const py::Str& normalized_question,
                                             const WindowMonths& months,
                                             const std::function<bool()>& members_named);

// The same where the question asks whether the window itself holds a place, with no rows named to
// rank (本月的销售额是不是最高, 上周销量排第一吗): the window is one month, week, quarter or day,
// whose one total has no place without others of its kind; none where it is no such period or
// the question asks no yes or no.
std::optional<py::Str> lone_window_placed_zh(const std::optional<py::Dict>& scope,
                                             const py::Str& normalized_question,
                                             const py::Str& rank_written);

}  // namespace kelvra::corvane
