// A day's or a kind of days' share of the window that holds them (双十一当天销量占整个11月的多少,
// 上个月周末销售额占比, 工作日销量占比): the rows by day of the window give both the part and the
// whole, which the answer adds up apart and divides. Beside the rows of a field (上个月周末各国家
// 销售额占比) the share is each member's within those days, or of its own window where the share
// names it (占整月的比例).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "../text.h"

namespace kelvra::corvane {

// How the note of a member's own days opens, which the filter stage reads: the member's rows stay
// the only rows, and no share among the members is asked.
inline constexpr std::string_view MEMBER_DAY_SHARE_ZH = "用户问的是所问成员自身";

// The share words that such a share writes past 占 (占整个11月的多少, 占11月的比例), where the
// window holds the days shared: a period inside another, or kinds of day. None otherwise.
planner::Spans day_share_words(const py::Str& normalized_question,
                               const std::optional<py::Dict>& scope);

// The words between a period read after 在 and the share after it (里的 of 在今年里的占比, 当中的),
// which name that period as the whole.
planner::Spans words_within_periods(const std::optional<py::Dict>& scope,
                                    const py::Str& normalized_question,
                                    const planner::Spans& shares);

// Whether the shares asked are of days inside the window: a period named inside the other, or
// kinds of day, with no figure a stock level (a level is no sum of its days).
bool shares_days(const std::optional<py::Dict>& scope, const planner::Spans& shares,
                 const std::vector<py::Dict>& metrics);

// What such a share is of, where the question may name members (`rows_left_to_members`, which
// two kinds of day joined, 周末和工作日各占多少, are not):
//   days         no member: the days over the window (上个月周末销售额占比);
//   member_days  the days of the members named over their own window, which the share names as
//                a time (九部双十一当天销量占整个11月的多少, 九部周末销量占整月的比例);
//   none         the members' share among all the field's, within those days, for the filter
//                stage to widen (九部周末销量占比, 九部周末销量占全公司的比例).
enum class DayShare { none, days, member_days };
DayShare day_share(const std::optional<py::Dict>& scope, const py::Str& normalized_question,
                   const planner::Spans& shares, bool rows_left_to_members);

// What the answer of such a share must say: the part's days added up over every day's total, of
// the members' own rows where `members`; every day's total over the days of the whole where the
// question names the period inside as the whole.
py::Str day_share_zh(const py::Dict& scope, bool members, const py::Str& normalized_question);

// Whether every share names the window as its whole past 占, and no members: 占整个11月的多少
// where the window holds 11月 inside it, 占整月的比例 of a month's weekend.
bool shares_of_own_window(const py::Dict& scope, const py::Str& normalized_question,
                          const planner::Spans& shares);

// Whether the question names the period inside the window as the share's whole, the window the
// part (今年销量占上个月的比例).
bool whole_inside_window(const py::Dict& scope, const py::Str& normalized_question);

// Whether the note of such a share tells its whole itself, where every row returned is not the
// whole: each member's own window beside the rows of a field (`beside_fields`), or a period
// inside the window named as the whole (今年销量占上个月的比例).
bool own_whole_told(const py::Dict& scope, const py::Str& normalized_question,
                    const planner::Spans& shares, bool beside_fields);

// What the answer of a share of the rows of `fields` beside such days must say (上个月周末各国家
// 销售额占比): each member's days over every member's same days, or over its own window where each
// share names the window as its whole (占整月的比例).
py::Str field_day_share_zh(const py::Dict& scope, const py::Str& normalized_question,
                           const planner::Spans& shares, const std::vector<py::Dict>& fields);

}  // namespace kelvra::corvane
