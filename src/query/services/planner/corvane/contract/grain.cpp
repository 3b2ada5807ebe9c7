#include "grain.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "../../common/rows.h"
#include "average.h"
#include "no_data_days.h"
#include "period_counts.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

namespace chrono = std::chrono;

// How each grain is told: its name, the name of its mean and its count, and how days add up to it.
struct GrainWords {
  Grain grain;
  const char* label;  // 每周, 每月
  const char* mean;   // 周均值
  const char* unit;   // 4.29 周, 11.94 个月
  const char* how;    // how the days of one period are found
};
constexpr GrainWords GRAIN_WORDS[] = {
    {Grain::week, "周", "周均值", "周", "按 ISO 周（周一至周日）"},
    {Grain::month, "月", "月均值", "个月", "按自然月"},
    {Grain::quarter, "季度", "季均值", "个季度", "按自然季度（1-3月、4-6月、7-9月、10-12月）"},
    {Grain::half_year, "半年", "半年均值", "个半年", "按半年（1-6月为上半年、7-12月为下半年）"},
    {Grain::year, "年", "年均值", "年", "按自然年"},
};

const GrainWords& words_of(Grain grain) {
  for (const GrainWords& words : GRAIN_WORDS) {
    if (words.grain == grain) return words;
  }
  return GRAIN_WORDS[0];
}

constexpr const char* ROWS_ZH =
    "用户要求按{0}查看：查询模板只能按日期拆分，本次按日期逐日返回 {1} 至 {2} "
    "每天的数值（连同所问的各维度），须{3}相加得到每{0}的数值后作答，不得把单日数值当作每{0}的数值"
    "汇报{4}{5}。";
constexpr const char* STOCK_ROWS_ZH =
    "用户要求按{0}查看库存：库存是每日快照，不能逐日相加；本次按日期逐日返回 {1} 至 {2} "
    "每天的库存水平，{3}划分后，每{0}的库存取该{0}在窗口内最后一天的水平，不得把各天相加{4}{5}。";
constexpr const char* TREND_ZH =
    "用户要求看趋势：本次按日期逐日返回 {} 至 {} 每天的{}（连同所问的各维度），趋势须按日期先后读出，"
    "不得只汇报整段合计{}。";
// A part period holds fewer days than a whole one: its total is no match for theirs.
constexpr const char* PARTIAL_ZH =
    "；首尾不完整的{0}须注明其在窗口内的天数：{1}；它们只含部分天数，比较或排名时不得与完整的{0}直接相比，"
    "须单独注明，或只在完整的{0}之间比较";
constexpr const char* TODAY_PARTIAL_ZH = "；今天 {} 尚未结束，{}";
constexpr const char* MEAN_ZH =
    "用户要求的是{0}：本次按日期逐日返回每天的数值，{0}须以 {1} 至 {2} 共 {3} 天的合计除以 {4} "
    "{5}计算（{6}；{10}{7}）{9}，不得把合计、单日或单{8}的数值当作{0}汇报。";
// Days with no data at all leave the divisor, so a mean per week or month counts its periods by the
// days with data alone, as the answer is told beside the result.
constexpr const char* PERIOD_DIVISOR_ZH = "：有这样的日期时，{}";
constexpr const char* WEEK_DIVISOR_ZH = "周数改为有数据的天数 ÷ 7";
constexpr const char* CALENDAR_DIVISOR_ZH =
    "{0}数只按有数据的天数折算（每{0}按其有数据的天数占该{0}天数计）";
constexpr const char* COMPARED_MEAN_ZH =
    "；对比期的{0}须以 {1} 至 {2} 共 {3} 天的合计除以 {4} {5}计算（{6}{7}）";
constexpr const char* TOO_MANY_DAYS_ZH =
    "按{0}查看须按日期逐日返回 {1} 天的数据，超过一次查询可返回的 {2} 行，查询模板又不能按{0}分组：确认"
    "缩短时间范围，或改为整段合计";
constexpr const char* PERIODS_MEAN_ZH =
    "所问的是时间窗内的几个时段：按整个时间窗求{1}会计入时段之间的日期，各时段又未必是完整的{0}，"
    "{1}的口径无法确定：确认改为各时段的日均，或改为各时段的合计";
constexpr const char* PERIODS_ZH =
    "用户问的是时间窗内的几个时段：本次按日期逐日返回 {} 至 {} 每天的{}，须按以下时段分别{}后作答：{}"
    "。不在这些时段内的日期不属于所问范围，不得计入。某个时段在返回的行中没有任何一天时，表示该时段没有数据"
    "（不是 0）：须写明该时段没有数据，不得当作 0，也不得据此计算增减或比例。";
constexpr const char* UNEVEN_PERIODS_ZH =
    "各时段的天数不同：各时段合计之差只是长短不同的时段的总量之差，作答时须写明各时段的天数，不得直接以"
    "合计说增减或增长率；要比较各时段须先按各自天数折算成日均再比较，并说明是按日均比较的。";
constexpr const char* EACH_DAY_ZH =
    "用户问的是时间窗内的那几天：本次按日期逐日返回 {} 至 {} 每天的{}，须逐日读出每天的数值{}。";
constexpr const char* STEPS_ZH =
    "用户问的是每{0}与前一{0}相比的变化（{1}）：查询结果不含变化列，须先按上述方式得到每{0}的数值，再逐{0}以"
    "本{0}减前一{0}说明增减的方向与幅度（比例以差值除以前一{0}计算）；{2}只作为{3}的前一{0}返回，本身不属于"
    "所问范围，不得列为所问的一{0}{4}{5}。";
constexpr const char* STEPS_PARTIAL_ZH =
    "；{}不完整，与完整的前一{}比较时须注明，不得当作同口径的完整对比";
constexpr const char* STEPS_RANKED_ZH =
    "；用户要求按变化排名（{}）：须按用户所问的方向比较各{}的变化后作答，不得把数值最高或最低的{}当作变化"
    "最大的{}";
constexpr const char* RANK_ZH =
    "用户要求按{0}比较或排名：本次按日期逐日返回，未应用排序和行数限制，须先按{0}汇总后再比较，不得把"
    "单日的名次当作{0}的名次汇报。";

// A rank of the first few periods: 最高的两周.
constexpr const char* RANKED_FEW_ZH =
    "原文问的是排在最前的 {0} 个{1}：须按原文的方向（最高或最低）列出汇总后排名前 {0} 的{1}及各自的数值。";

// The first few at both ends, each with its own count: 最高的一个月和最低的两个月.
constexpr const char* RANKED_ENDS_ZH =
    "原文问的是最高的 {0} 个{2}和最低的 {1} 个{2}：须按汇总后的数值分别列出最高的 {0} 个{2}和最低的 {1} 个"
    "{2}及各自的数值，两端各按原文所写的个数，不得两端用同一个个数。";

// A rank taken inside each longer period: 每个月销量最高的一周.
constexpr const char* RANKED_WITHIN_ZH =
    "原文要求在每个{0}内分别排名：须先{1}把日期分组，再在每个{0}内按{2}汇总后各自排名，逐个{0}列出排名结果，"
    "不得在整个时间窗内统一排名。";
constexpr const char* WEEKS_ACROSS_ZH =
    "跨两个{0}的周，在每个{0}内只计落在该{0}内的天数，须注明其天数，不得与完整的周直接相比。";

// Weeks counted from Sunday, where the question says so (周日为一周的开始); else from Monday.
constexpr const char* SUNDAY_WEEKS_HOW_ZH = "按周日至周六划分的周（原文要求以周日为一周的开始）";

const char* how_of(const GrainWords& words, bool sunday) {
  return words.grain == Grain::week && sunday ? SUNDAY_WEEKS_HOW_ZH : words.how;
}

// What a mean per period says of the days without rows, and of the periods it then divides by.
py::Str period_days_without_rows_zh(const GrainWords& words) {
  const py::Str divisor = words.grain == Grain::week ? py::Str(WEEK_DIVISOR_ZH)
                                                     : py::format(CALENDAR_DIVISOR_ZH, words.label);
  return py::Str(MEAN_DAYS_WITHOUT_ROWS_ZH) + py::format(PERIOD_DIVISOR_ZH, divisor);
}

py::Str joined(const std::vector<py::Str>& texts) { return py::Str("、").join(texts); }

// The first and last days of the window and of the period it is compared with; none where either
// is missing or unread.
std::optional<std::array<chrono::sys_days, 4>> compared_days(const py::Dict& scope) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (!compared) return std::nullopt;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto other_start = day_of(compared->get("start"));
  const auto other_end = day_of(compared->get("end"));
  if (!start || !end || !other_start || !other_end) return std::nullopt;
  return std::array{*start, *end, *other_start, *other_end};
}

}  // namespace

std::optional<long> window_days(const py::Dict& scope) {
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  if (!start || !end || *end < *start) return std::nullopt;
  return (*end - *start).count() + 1;
}

py::Str rows_by_grain_zh(Grain grain, const py::Dict& scope, const char* text, bool stock) {
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  const bool reaches_today = start && end && today && *start <= *today && *today <= *end;
  const py::Str today_note =
      reaches_today ? py::format(TODAY_PARTIAL_ZH, iso(*today), TODAY_ROWS_ZH) : py::Str();
  if (grain == Grain::unspecified) {
    return py::format(TREND_ZH, scope.get("start"), scope.get("end"), stock ? "库存水平" : "数值",
                      today_note);
  }
  const GrainWords& words = words_of(grain);
  py::Str partial;
  if (start && end && *start <= *end) {
    const Counted counted = count_periods(*start, *end, grain, sunday_weeks(scope));
    if (!counted.partial.empty())
      partial = py::format(PARTIAL_ZH, words.label, joined(counted.partial));
  }
  return py::format(text, words.label, scope.get("start"), scope.get("end"),
                    how_of(words, sunday_weeks(scope)), partial, today_note);
}

GrainNames grain_names(Grain grain, bool sunday) {
  const GrainWords& words = words_of(grain);
  return {words.label, how_of(words, sunday)};
}

bool sunday_weeks(const py::Dict& scope) { return is_text(scope.get("week_starts_on"), "sunday"); }

py::Str period_rows_disclosure_zh(Grain grain, const py::Dict& scope, bool stock) {
  return rows_by_grain_zh(grain, scope, stock ? STOCK_ROWS_ZH : ROWS_ZH, stock);
}

py::Str period_average_disclosure_zh(Grain grain, const py::Dict& scope) {
  const GrainWords& words = words_of(grain);
  const bool sunday = sunday_weeks(scope);
  // The days a mean is taken over, its count of periods, and how they are counted.
  const auto told = [&](const AveragedDays& days, const char* text, const py::Str& tail) {
    const Counted counted = count_periods(days.first, days.last, grain, sunday);
    py::Str detail;
    if (grain == Grain::week) {
      detail = py::format("{} 天 ÷ 7", days.count);
    } else {
      detail = py::format("{}折算，完整的{} {} 个", words.how, words.label, counted.whole);
      if (!counted.partial.empty()) detail += py::Str("，另有") + joined(counted.partial);
    }
    return py::format(text, words.mean, iso(days.first), iso(days.last), days.count,
                      count_text(counted.periods), words.unit, detail, today_note_zh(days),
                      words.label, tail, period_days_without_rows_zh(words));
  };
  // 本月和上月的周均销量: the period compared with has its own divisor.
  py::Str compared_note;
  if (const auto compared = compared_window(scope)) {
    if (const auto days = averaged_days(*compared))
      compared_note = told(*days, COMPARED_MEAN_ZH, py::Str());
  }
  const auto days = averaged_days(scope);
  if (!days) {
    return py::format(MEAN_ZH, words.mean, scope.get("start"), scope.get("end"), "窗口内全部",
                      "窗口内", words.unit, how_of(words, sunday), "", words.label, compared_note,
                      period_days_without_rows_zh(words));
  }
  return told(*days, MEAN_ZH, compared_note);
}

py::Str too_many_days_zh(Grain grain, long days) {
  const char* label = grain == Grain::unspecified ? "时间" : words_of(grain).label;
  return py::format(TOO_MANY_DAYS_ZH, label, days, planner::MAX_ANSWER_ROWS);
}

py::Str periods_average_zh(Grain grain) {
  const GrainWords& words = words_of(grain);
  return py::format(PERIODS_MEAN_ZH, words.label, words.mean);
}

py::Str period_rank_disclosure_zh(Grain grain, std::size_t ranked, Grain within,
                                  std::pair<std::size_t, std::size_t> ends) {
  const char* label = grain == Grain::unspecified ? "时间" : words_of(grain).label;
  py::Str rank = py::format(RANK_ZH, label);
  if (ends.first > 0 && ends.second > 0) {
    rank = rank + py::format(RANKED_ENDS_ZH, ends.first, ends.second, label);
  } else if (ranked > 1) {
    rank = rank + py::format(RANKED_FEW_ZH, ranked, label);
  }
  if (within == Grain::none) return rank;
  const GrainWords& longer = words_of(within);
  rank = rank + py::format(RANKED_WITHIN_ZH, longer.label, longer.how, label);
  // A week may run over two months: only its days inside the month are its total there.
  if (grain == Grain::week) rank = rank + py::format(WEEKS_ACROSS_ZH, longer.label);
  return rank;
}

py::Str periods_disclosure_zh(const py::Dict& scope, const py::List& periods, bool stock,
                              bool average, bool ranked) {
  std::vector<py::Str> named;
  std::vector<long> lengths;
  const auto today = day_of(scope.get("reference_date"));
  const bool latest = is_text(scope.get("resolution_source"), LATEST_SNAPSHOT_SOURCE);
  for (const py::Object& item : periods) {
    const auto period = item.try_as<py::Dict>();
    if (!period) continue;
    const auto first = day_of(period->get("start"));
    const auto last = day_of(period->get("end"));
    const long days = first && last ? (*last - *first).count() + 1 : 0;
    // 上月和本月的日均: the period that runs to today averages over the days before it.
    py::Str divisor;
    if (average && first && last && today && *first < *today && *today <= *last) {
      divisor = py::format("，日均以截至 {} 的 {} 天计", iso(*today - chrono::days(1)),
                           (*today - *first).count());
    }
    // 现在 of 月初和现在比, for a stock level, is one day: the latest with a snapshot in its span.
    if (stock && latest && first && last && today && *first < *last && *last == *today) {
      named.push_back(py::format("{}（{} 至 {} 内最后一个有快照的日期，1 天）",
                                 period->get("label_zh"), period->get("start"),
                                 period->get("end")));
      continue;
    }
    named.push_back(py::format("{}（{} 至 {}，{} 天{}）", period->get("label_zh"),
                               period->get("start"), period->get("end"), days, divisor));
    lengths.push_back(days);
  }
  const char* how = stock && average
                        ? "以各自每天的库存水平求平均（库存不能相加，无快照的日期不计入）"
                    : stock   ? "读出每天的库存水平（库存不能相加）"
                    : average ? "以各自的天数为分母求日均（今天的数据不完整，不计入）"
                              : "汇总";
  py::Str text = py::format(PERIODS_ZH, scope.get("start"), scope.get("end"),
                            stock ? "库存水平" : "数值", how, py::Str("；").join(named));
  // 上月和上周前三天对比: a month's total beside three days' says nothing of which sold better.
  // Periods ranked by their totals (1号到15号 vs 16号到29号 哪半个月高) are told so instead.
  const bool uneven =
      std::ranges::adjacent_find(lengths, std::ranges::not_equal_to()) != lengths.end();
  if (!stock && !average && !ranked && uneven) text += UNEVEN_PERIODS_ZH;
  return text;
}

py::Str each_day_disclosure_zh(const py::Dict& scope, bool stock) {
  return py::format(EACH_DAY_ZH, scope.get("start"), scope.get("end"), stock ? "库存水平" : "数值",
                    stock ? "，不得只汇报一个库存水平" : "，需要合计时由各天相加");
}

std::optional<py::Dict> stock_periods_by_day(const py::Dict& scope, bool moved) {
  const auto days = compared_days(scope);
  if (!days) return std::nullopt;
  const auto [start, end, other_start, other_end] = *days;
  if (start == end && other_start == other_end) return std::nullopt;  // two days' levels
  if (other_start <= end && start <= other_end) return std::nullopt;  // days shared
  // Whole weeks, months or years compared are read on their last days, as period-end levels.
  const auto month_of = [](chrono::sys_days day) {
    return chrono::year_month_day(day).year() / chrono::year_month_day(day).month();
  };
  const auto month = month_of(start);
  if (month_of(end) != month || month_of(other_start) != month || month_of(other_end) != month) {
    return std::nullopt;
  }
  const auto whole_week = [](chrono::sys_days first, chrono::sys_days last) {
    return chrono::weekday(first) == chrono::Monday && last - first == chrono::days(6);
  };
  if (whole_week(start, end) || whole_week(other_start, other_end)) return std::nullopt;
  // 比上周多了还是少了 on a Thursday: whether the level rose from the week before is read on the
  // last day of this week so far and of the same days before, as a week's level is.
  const auto week_so_far = [](chrono::sys_days first, chrono::sys_days last) {
    return chrono::weekday(first) == chrono::Monday && last - first < chrono::days(6);
  };
  if (moved && week_so_far(start, end) && week_so_far(other_start, other_end)) return std::nullopt;
  return compared_by_day(scope);
}

bool compares_periods_of(const py::Dict& scope, Grain grain) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (!compared) return false;
  const auto today = day_of(scope.get("reference_date"));
  const auto one_period = [&](const py::Object& start, const py::Object& end) {
    const auto first = day_of(start);
    const auto last = day_of(end);
    if (!first || !last) return false;
    if (grain == Grain::day) return *first == *last;
    const Period period = period_holding(*first, grain, sunday_weeks(scope));
    return *first == period.first &&
           (*last == period.last || (today && *last == *today && *last < period.last));
  };
  return one_period(scope.get("start"), scope.get("end")) &&
         one_period(compared->get("start"), compared->get("end"));
}

std::optional<py::Dict> compared_by_day(const py::Dict& scope) {
  const auto days = compared_days(scope);
  if (!days) return std::nullopt;
  const auto [start, end, other_start, other_end] = *days;
  const auto compared = scope.get("comparison").as<py::Dict>();
  if (other_start <= end && start <= other_end) return std::nullopt;  // days shared
  py::Dict covering = scope.copy();
  covering.set("start", iso(std::min(start, other_start)));
  covering.set("end", iso(std::max(end, other_end)));
  covering.set("label_zh", py::format("{}和{}", scope.get("label_zh"), compared.get("label_zh")));
  covering.set("comparison", py::None);
  covering.set("periods", py::List{py::Dict{{"label_zh", scope.get("label_zh")},
                                            {"start", scope.get("start")},
                                            {"end", scope.get("end")}},
                                   py::Dict{{"label_zh", compared.get("label_zh")},
                                            {"start", compared.get("start")},
                                            {"end", compared.get("end")}}});
  return covering;
}

bool compared_outlasts_window(const py::Dict& scope) {
  const auto days = compared_days(scope);
  if (!days) return false;
  const auto [start, end, other_start, other_end] = *days;
  return other_end - other_start > end - start;
}

std::optional<py::Dict> stepped_by_period(const py::Dict& scope, Grain grain) {
  if (grain == Grain::none || grain == Grain::day || grain == Grain::unspecified)
    return std::nullopt;
  const auto start = day_of(scope.get("start"));
  if (!start || !day_of(scope.get("end"))) return std::nullopt;
  const bool sunday = sunday_weeks(scope);
  const Period first = period_holding(*start, grain, sunday);
  const Period before = period_holding(first.first - chrono::days(1), grain, sunday);
  py::Dict stepped = scope.copy();
  stepped.set("start", iso(before.first));
  stepped.set("comparison", py::None);
  stepped.set("label_zh",
              py::format("{}（连同其前一{}）", scope.get("label_zh"), words_of(grain).label));
  return stepped;
}

py::Str period_steps_zh(Grain grain, const py::Dict& stepped, const std::vector<py::Str>& written,
                        const py::Str& rank) {
  const GrainWords& words = words_of(grain);
  const auto start = day_of(stepped.get("start"));
  const auto end = day_of(stepped.get("end"));
  if (!start || !end) return {};
  const bool sunday = sunday_weeks(stepped);
  const Period before = period_holding(*start, grain, sunday);
  const Period asked = period_holding(before.last + chrono::days(1), grain, sunday);
  const Period last = period_holding(*end, grain, sunday);
  const auto today = day_of(stepped.get("reference_date"));
  py::Str partial;
  if (*end < last.last || (today && *today == *end)) {
    partial = py::format(STEPS_PARTIAL_ZH, period_name(last, grain), words.label);
  }
  py::Str ranked;
  if (!rank.empty()) {
    ranked = py::format(STEPS_RANKED_ZH, rank, words.label, words.label, words.label);
  }
  return py::format(STEPS_ZH, words.label, joined(written), period_name(before, grain),
                    period_name(asked, grain), partial, ranked);
}

}  // namespace kelvra::corvane
