// A change between two periods or two members (涨了还是跌了, 多还是少, 增长率, 有啥变化,
// 放一起比比), which no field holds and the two periods' or the members' rows give.
#pragma once

#include "../text.h"
#include "breakdown.h"

namespace kelvra::corvane {

// Where the normalised question asks for a change or sets things side by side, each word once,
// the longest where two overlap (涨了还是跌了 before 涨). Read only where the plan compares: a 涨
// elsewhere may be part of a name.
planner::Spans change_words(const py::Str& normalized_question);

// The change words of the normalised question that ask for two periods: none that a word of
// setting the rows side by side holds (各部门对比一下), nor, where `grain_holds`, the word of the
// breakdown by time or of its trend (各部门销量变化 reads its change day by day, 按月的趋势 is
// none).
planner::Spans changes_of_periods(const py::Str& normalized_question,
                                  const TimeBreakdown& breakdown, bool grain_holds);

// Where the normalised question sets the rows of its breakdown side by side (国家之间比一比,
// 各部门比比, 渠道之间对比一下), with the 之间 or 互相 before the word.
planner::Spans side_by_side_words(const py::Str& normalized_question);
// Where the question asks for the gap between two figures, as an amount (多多少, 差多少, 相差,
// 高出多少, 少卖了多少): the difference of the two periods, or of the two rows set against each
// other.
planner::Spans difference_words(const py::Str& normalized_question);

// What the answer of a change must say: the rows hold each side's figure, and the change is
// their difference (and its ratio to the side compared with), in the direction it takes.
// `written` are the words as the question wrote them. Where the period compared with (in `scope`,
// the time window) comes after the one asked about, the change is counted from the earlier.
py::Str change_disclosure_zh(const std::vector<py::Str>& written, bool periods,
                             const py::Dict& scope = {});

// What the answer must say where the normalised question takes the way of a change for given
// (比上上月少了多少) and the periods' rows may show it went the other way; none otherwise.
std::optional<py::Str> presumed_way_zh(const py::Str& normalized_question);

// The change words that a rank stands right beside, as written (涨 of 涨得最多, 涨幅 of 涨幅前3),
// or after the figure that changed (增长的销售额最多; `figures` are the normalised labels of the
// figures asked): the rank is of the change, not of either period's figure.
std::vector<py::Str> ranked_changes(const py::Str& normalized_question,
                                    const std::vector<py::Str>& figures);

// Where a superlative stands right beside a change word (最狠 of 掉得最狠, 最快 of 增长最快): the
// rank of the change, which the rank reader does not read where it ranks no figure.
planner::Spans superlatives_of_changes(const py::Str& normalized_question);

// What the answer of a rank on a change must do (哪个ASIN环比涨得最多): the template orders by one
// period's figure only, so every row comes back, and the change of each ranks them. `rank` is the
// rank as written, `limit` the rows it asks for (none for the one row at the end), `places` the
// rows of the places it asks for (第 2 行 of 涨幅第二), empty where it asks for the first.
// `later` is true where the period compared with comes after the one asked about, and `within`
// names the groups that the changes rank inside (每个国家), empty where they rank over all rows.
py::Str ranked_change_zh(const std::vector<py::Str>& written, const py::Str& rank,
                         const py::Object& limit, const py::Str& places, bool later,
                         const py::Str& within);

// How rows by day of two periods stand beside each other: the n-th day of one with the n-th day of
// the other (1 November with 1 October), so that a change read off a row is between those two
// days, not from the day before. Empty where the scope holds no two periods of days.
py::Str days_lined_up_zh(const py::Dict& scope);

// Whether the period that the time window `scope` is compared with comes after its own.
bool compared_later(const py::Dict& scope);

// How the time reader names the period before the window, where 环比, mom or wow asks it, and where
// a change asked of one period (上周销售额跌了多少) implies it.
inline constexpr const char* PERIOD_ON_PERIOD_LABEL = "环比（上一周期）";
inline constexpr const char* IMPLIED_BASE_LABEL = "上一周期（原文未写明对比期）";

// Where the period compared comes after the one asked about and no change word is written
// (上上周和上周比销量): which one is the base, stated, as a change reads it.
std::optional<py::Str> later_base_zh(const py::Dict& scope);

// Two periods asked side by side with no word of how they changed (各ASIN上月销量及环比, 本月和
// 上月的销售额): the answer gives both, and works out the change and its percentage from them.
// None where the period compared with comes later, whose base the answer is told otherwise.
std::optional<py::Str> periods_side_by_side_zh(const py::Dict& scope);

// What the answer must say where the period compared with is implied: the question wrote a change
// (`written`) and no period to compare with, so the period before was read, and the user may name
// another. None for any other comparison.
std::optional<py::Str> implied_base_zh(const py::Dict& scope, const std::vector<py::Str>& written);

}  // namespace kelvra::corvane
