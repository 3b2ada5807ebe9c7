// A share of each period of the window (今年各月销量占比, 九部各月销量占全年的比例): the periods
// are the parts, and their rows by day give them, each added up and divided by the window's total.
#pragma once

#include <optional>
#include <vector>

#include "breakdown.h"
#include "extension/py.h"

namespace kelvra::corvane {

// What the note of each period's share of the window says (period_shares_zh), by which a share of
// a member in each period, which replaces it, finds it.
inline constexpr const char* PERIOD_SHARE_ZH =
    "占所有行合计的比例：查询结果不含占比列，本次按日期逐日返回";

// Whether the question asks a row per period (每天, 各月), not a mean per period nor a trend.
bool rows_by_period(const TimeBreakdown& breakdown);

// Whether the whole that the share `word` names past 占 is a member that the question names before
// it and nothing else (九部各月销量占九部全年的比例): the rows kept for that member are its whole.
bool whole_of_kept_member(const py::Str& question, std::size_t start, std::size_t end);

// Whether a share names no whole past 占 (占比, 各占多少, 比重): neither a member nor a total.
bool bare_share(const py::Str& share);

// Whether the share `word` (a span of the normalised question) has its whole written before it
// as a member that the share is within: 远川-美国在美国站的份额, 九部在日本里的占比.
bool whole_within_member(const py::Str& question, const planner::Span& word);

// Whether one of the `shares` (spans of the normalised question) is such a share.
bool shares_of_kept_member(const py::Str& question, const planner::Spans& shares);

// Whether the whole that each of the `shares` names past 占 is the window's rows: it names no
// time, or the one year, quarter, month or week that the window is (今年各月销量占全年的比例).
// 12月每天销量占全年的比例 and 各月销量占去年的比例 divide by rows that are not returned.
bool wholes_are_window(const py::Str& question, const planner::Spans& shares,
                       const std::optional<py::Dict>& scope);

// Whether the rows by time that the question asks (各月, 每周) are the parts of its share: a grain
// coarser than the one total, no mean per period, more than one period in the window and no
// other period set beside it.
bool shares_periods(const TimeBreakdown& breakdown, const std::optional<py::Dict>& scope);

// What the answer of such a share must say: each period's total from its days, over the total of
// every row.
py::Str period_shares_zh(Grain grain, const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
