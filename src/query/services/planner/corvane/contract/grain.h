// Rows by day that answer a coarser grain: 每周的销售额, 逐月销量, 近8周周均, 销量走势. The query
// template groups by day alone, so the days are fetched and the answer is told how to total them
// (by ISO week, or from Sunday where the question counts its weeks so, calendar month, quarter,
// half or year) or what a mean per week or month divides by.
#pragma once

#include "../text.h"
#include "breakdown.h"

namespace kelvra::corvane {

// How many rows by day the window holds; none where its edges cannot be read.
std::optional<long> window_days(const py::Dict& scope);

// What the answer of rows by day must say to give one row per `grain` (week, month, quarter, half,
// year) or a trend (Grain::unspecified). A stock level is read on a period's last day, never
// summed.
py::Str period_rows_disclosure_zh(Grain grain, const py::Dict& scope, bool stock);
// The rows by day of the window, told by `text` of how their `grain` is read: its {0} the grain's
// name, {1} and {2} the window's edges, {3} how days make up one period, {4} the part periods at
// its edges and {5} today, where the window reaches it.
py::Str rows_by_grain_zh(Grain grain, const py::Dict& scope, const char* text, bool stock);

// A grain's name (周, 月) and how days make up one of its periods (按自然月), weeks from Sunday
// where the question counts them so.
struct GrainNames {
  const char* label;
  const char* how;
};
GrainNames grain_names(Grain grain, bool sunday = false);

// Whether the question counts its weeks from Sunday (周日为一周的开始), as the time parser tells.
bool sunday_weeks(const py::Dict& scope);

// What the answer of a mean per `grain` taken from rows by day must say: the days it is taken
// over, the periods they count as, and that today is left out, as for a mean per day.
py::Str period_average_disclosure_zh(Grain grain, const py::Dict& scope);

// What the answer of rows by day must say where the window holds several periods that the question
// names (上中下旬, 最近四个周末, 上半年和下半年): each period's days, and that the days between
// them are none of it.
// A mean per day (`average`) is taken over each period's own days. Totals of periods of unequal
// days are compared per day, unless the periods are `ranked` by their totals, which is told apart.
py::Str periods_disclosure_zh(const py::Dict& scope, const py::List& periods, bool stock,
                              bool average, bool ranked);

// What the answer of rows by day, sorted and uncut, must say where single days are picked inside
// the periods the question names (最近四个周末哪天最高, 每个周末哪天最高): only those periods'
// days, by the rank `written`, each period's own where the question asks of each.
py::Str days_in_periods_zh(const py::Dict& scope, const py::List& periods, bool stock,
                           const py::Str& written, const py::Str& question);

// The same where the question asks for each day of its window (月底那几天).
py::Str each_day_disclosure_zh(const py::Dict& scope, bool stock);

// A stock level compared over parts of one month (月初和月底) is no level of either part: the
// backend reads a snapshot on a window's last day, which for 月初 is its tenth. So the scope over
// both parts by day, each named in `periods`; none where both are single days, the windows share
// days, or they are not parts of one month (whole weeks or months are read at their ends), nor
// where the question asks whether the level rose or fell (`moved`) from the same days of last week.
std::optional<py::Dict> stock_periods_by_day(const py::Dict& scope, bool moved);

// The scope over a window and the period it is compared with, by day, each named in `periods`
// (本月和上月每周的销量: the weeks of both); none where the two share days.
std::optional<py::Dict> compared_by_day(const py::Dict& scope);

// Whether the period compared has more days than the window. Rows by day set each day of the
// window beside the day as far into that period, and leave its further days out: 31 October beside
// November.
bool compared_outlasts_window(const py::Dict& scope);

// The scope by day of a window whose every week or month (`grain`) is compared with the one before
// (12月每周销售额环比): from the first day of the period before the one that holds its first day,
// compared with nothing else. None for a grain of days or of no calendar, or an unread window.
std::optional<py::Dict> stepped_by_period(const py::Dict& scope, Grain grain);

// What the answer of those rows must say: each period less the one before, the first period
// returned only to be compared with, the last one in part where it is, and, where the question
// ranks the change (`rank`, as written: 最多 of 哪周跌得最多), that the change ranks them.
// `written` are the change words as the question wrote them.
py::Str period_steps_zh(Grain grain, const py::Dict& stepped, const std::vector<py::Str>& written,
                        const py::Str& rank);

// Whether the window and the period it is compared with are each one period of `grain`, the
// running one up to today: 10月和11月哪个月多 is the two months, 本月和上月哪周 is no two weeks.
bool compares_periods_of(const py::Dict& scope, Grain grain);

// Why rows by day cannot answer a mean per week or month over several periods that the question
// names (最近四个周末的周均): the days between them are none of it, and a weekend is no week.
py::Str periods_average_zh(Grain grain);

// Why rows by day cannot answer a grain where the window has more days than one answer carries.
py::Str too_many_days_zh(Grain grain, long days);

// Why rows by day are not ranked where a rank stands on weeks or months (哪个月卖得最多): the order
// of days is no order of the periods they total to.
// Where both ends are asked, `ends` holds the count of the highest and of the lowest.
py::Str period_rank_disclosure_zh(Grain grain, std::size_t ranked = 1, Grain within = Grain::none,
                                  std::pair<std::size_t, std::size_t> ends = {0, 0});

}  // namespace kelvra::corvane
