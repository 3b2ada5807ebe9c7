// The kinds of day that a question reads inside its window (上个月周末和工作日, 本月周一到周五):
// the template filters no weekday, so the window comes back by day, and the answer is told which
// days each kind holds and how many, to total or average them apart.
#pragma once

#include <optional>
#include <string_view>

#include "../text.h"
#include "thresholds.h"

namespace kelvra::corvane {

// How the note of the kinds of day opens, which the filter stage reads.
inline constexpr std::string_view DAY_KINDS_OPENING_ZH = "用户按星期几区分日期";

// Why the days of a kind are not ranked, bounded or totalled by week or month: the template filters
// no weekday, and its rows by day would rank, bound or total every day of the window.
inline constexpr const char* DAY_KINDS_UNRANKED_ZH =
    "查询模板无法只取周末或工作日（周一至周五）的日期：按日期逐日返回的行只能分别汇总或求日均，不能先按"
    "这类日期合计再排名、取前几名、按数值条件筛选或按周、月汇总；请改为只问这类日期的合计或日均，或写明具体的"
    "起止日期";

// Why the periods named inside a window (上个月每个周末, 最近四个周末) are not ranked or cut to a
// count at rows by day: the template filters none of their days, and a limit or the first row by
// day and member would be one day's, or a day outside every period.
inline constexpr const char* PERIODS_UNRANKED_ZH =
    "查询模板无法只取所问的几个时段的日期：按日期逐日返回的行只能按时段分别汇总，不能先按时段合计再排名或"
    "取前几名；请改为只问各时段的合计，或分别问每个时段";

// What the answer of rows by day must say of the kinds of day the time parser named (`kinds`, as
// {label_zh, days, dates}): each kind's days and their count, and that a kind is totalled, or
// averaged over its own days (`average`), with today left out of a mean while it is not over.
py::Str day_kinds_disclosure_zh(const py::Dict& scope, const py::List& kinds, bool stock,
                                bool average);

// What the answer of rows by day, sorted and uncut, must say where single days of the kinds are
// ranked or compared (上个月周末哪天销量最高, 周六和周日哪天多): only those days may be picked, by
// the rank `written`, each day apart.
py::Str picked_kind_days_zh(const py::Dict& scope, const py::List& kinds, bool stock,
                            const py::Str& written);

// The same where single days of the kinds are held to a bound (上个月周末销量超过100的日子): only
// those days may be kept, each judged apart; or, `every`, whether each of them meets it
// (上个月周末可售库存都低于300吗).
py::Str bounded_kind_days_zh(const py::Dict& scope, const py::List& kinds, bool stock,
                             bool every = false);

// The same where the bound on a stock level is asked of one day or of every one, unsaid: both.
py::Str either_bounded_kind_days_zh(const py::Dict& scope, const py::List& kinds);

// How a bound on the stock level of the days of a kind is asked: of any one day (周末在途库存有低于
// 100的吗, or `some_day`, where the question says so of its days: 有没有哪天低于100), of each
// (周末可售库存都低于300吗), or, with neither 有 nor 都 (周末可售库存低于300吗), either, which
// the answer gives both of; asked of nothing (周末可售库存低于300), it keeps the days that meet it.
// None where the levels are added up (加起来超过3000吗). A bound on sales is asked of the days
// only where the question says so of them (周末销量有没有哪天超过100, or `every_day`: 周末每天销量
// 都超过100吗): the kind's total may meet it otherwise.
enum class KindDaysAsked { any, every, either, listed };
std::optional<KindDaysAsked> kind_days_asked(const py::Str& text,
                                             const std::vector<Threshold>& thresholds,
                                             bool some_day = false, bool every_day = false);

// Whether each of the bounds is asked, yes or no, of all the days with 都 before it
// (周末可售库存都低于300吗).
bool bound_held_by_all(const py::Str& text, const std::vector<Threshold>& thresholds);

}  // namespace kelvra::corvane
