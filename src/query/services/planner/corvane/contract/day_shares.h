// A day's or a kind of days' share of the window that holds them (双十一当天销量占整个11月的多少,
// 上个月周末销售额占比, 工作日销量占比): no field splits them, and the rows by day of the window
// give both the part and the whole, which the answer adds up apart and divides.
#pragma once

#include <optional>
#include <vector>

#include "../text.h"

namespace kelvra::corvane {

// The share words that such a share writes past 占 (占整个11月的多少, 占11月的比例), where the
// window holds the days shared: a period inside another, or kinds of day. None otherwise.
planner::Spans day_share_words(const py::Str& normalized_question,
                               const std::optional<py::Dict>& scope);

// Whether the shares asked are of days inside the window: a period named inside the other, or
// kinds of day, with no figure a stock level (a level is no sum of its days).
bool shares_days(const std::optional<py::Dict>& scope, const planner::Spans& shares,
                 const std::vector<py::Dict>& metrics);

// Whether members the question names may be the whole instead (九部周末销量占比), where
// `rows_left_to_members` says that the question names members or two names joined: two kinds of
// day joined (周末和工作日各占多少) are no members.
bool members_beside_days(const std::optional<py::Dict>& scope, const py::Str& query,
                         bool rows_left_to_members);

// What the answer of such a share must say: the part's days added up over every day's total.
py::Str day_share_zh(const py::Dict& scope);

}  // namespace kelvra::corvane
