#include "period_bounds.h"

#include "grain.h"

namespace kelvra::corvane {
namespace {

// 每周销量超过500的有几周: the bound holds each period's total, which its days add up to.
constexpr const char* PERIOD_BOUND_ZH =
    "用户要求的是满足条件的{0}（{1}）：查询模板无法按指标数值筛选，本次按日期逐日返回，回答须先{2}得到每{0}的"
    "{3}，再只取{3}满足条件的{0}（问个数时数这些{0}），不得拿单日数值与条件比较，也不得把全部{0}当作满足条件的"
    "结果汇报。";

// 每个月销量都超过1000吗, 有没有哪周销量超过500: whether the periods meet it, which each one's
// total is judged for.
constexpr const char* PERIOD_WHETHER_ZH =
    "用户问的是各{0}是否满足条件（{1}）：查询模板无法按指标数值比较，本次按日期逐日返回，回答须先{2}得到每{0}的"
    "{3}，再逐{0}与条件比较后作答（是或否）：问是否每{0}都满足时，所有{0}都满足才为是，否则须列出不满足的{0}；"
    "问是否有{0}满足时，有一{0}满足即为是，并列出满足的{0}；不得拿单日数值与条件比较，也不得只报数值而不作判断。";

// 每周有几天销量低于50: the bound holds on single days, which each period counts, never on the
// days added up.
constexpr const char* DAY_COUNTS_ZH =
    "用户要求按{0}数出满足条件的日子：查询模板只能按日期拆分，本次按日期逐日返回 {1} 至 {2} 每天的数值，"
    "须{3}把日子分到各{0}，数出每{0}中满足条件的天数后作答，条件是对单日数值的，不得把各天相加后再与条件"
    "比较{4}{5}。";

// 上个月哪些周末销量超过100: each period named, its days added up.
constexpr const char* NAMED_PERIOD_BOUND_ZH =
    "用户要求的是满足条件的时段（{}）：条件是对每个时段的合计的，查询模板无法按指标数值筛选，本次按日期逐日"
    "返回，回答须按所列的各时段把各天相加得到每个时段的合计，再只取合计满足条件的时段（问个数时数这些时段），"
    "写明每个时段的日期与合计，不得拿单日数值与条件比较，也不得把全部时段当作满足条件的结果汇报。";
constexpr const char* NAMED_PERIOD_WHETHER_ZH =
    "用户问的是各时段是否满足条件（{}）：条件是对每个时段的合计的，查询模板无法按指标数值比较，本次按日期逐日"
    "返回，回答须按所列的各时段把各天相加得到每个时段的合计，再逐个时段与条件比较后作答（是或否）：问是否每个"
    "时段都满足时，所有时段都满足才为是，否则须列出不满足的时段；问是否有时段满足时，有一个满足即为是，并列出"
    "满足的时段；不得拿单日数值与条件比较，也不得只报数值而不作判断。";

// 上个月哪些周末可售库存低于300: each day's level in each period named, never their sum.
constexpr const char* NAMED_PERIOD_LEVELS_ZH =
    "用户要求的是满足条件的时段（{}）：库存是每天的水平，不能把各天相加，查询模板无法按指标数值筛选，本次按日期"
    "逐日返回，回答须把所列各时段中每一天的库存水平分别与条件比较，写明满足条件的日子及其所属时段；原文没有说"
    "一个时段要每天都满足还是有一天满足即算，须分开写明每天都满足的时段和只有部分日子满足的时段，不得把各天相加"
    "后再与条件比较，也不得把全部时段当作满足条件的结果汇报。";
constexpr const char* NAMED_PERIOD_LEVELS_WHETHER_ZH =
    "用户问的是各时段是否满足条件（{}）：库存是每天的水平，不能把各天相加，查询模板无法按指标数值比较，本次按"
    "日期逐日返回，回答须把所列各时段中每一天的库存水平分别与条件比较后作答（是或否），写明满足与不满足条件的"
    "日子及其所属时段；原文没有说一个时段要每天都满足还是有一天满足即算，须写明按哪一种作答，不得把各天相加后"
    "再与条件比较，也不得只报数值而不作判断。";

}  // namespace

py::Str named_period_bound_disclosure_zh(const py::Str& conditions, bool whether, bool levels) {
  if (levels)
    return py::format(whether ? NAMED_PERIOD_LEVELS_WHETHER_ZH : NAMED_PERIOD_LEVELS_ZH,
                      conditions);
  return py::format(whether ? NAMED_PERIOD_WHETHER_ZH : NAMED_PERIOD_BOUND_ZH, conditions);
}

py::Str period_bound_disclosure_zh(Grain grain, const py::Str& conditions, bool stock,
                                   bool sunday_weeks, bool whether) {
  const GrainNames names = grain_names(grain, sunday_weeks);
  return py::format(whether ? PERIOD_WHETHER_ZH : PERIOD_BOUND_ZH, names.label, conditions,
                    py::format(stock ? "{}划分" : "{}相加", names.how),
                    stock ? "库存（该期在窗口内最后一天的水平）" : "合计");
}

py::Str period_day_counts_disclosure_zh(Grain grain, const py::Dict& scope) {
  return rows_by_grain_zh(grain, scope, DAY_COUNTS_ZH, false);
}

}  // namespace kelvra::corvane
