#include "day_kinds.h"

#include "average.h"
#include "fields.h"

#include <algorithm>

namespace kelvra::corvane {
namespace {

// It opens with DAY_KINDS_OPENING_ZH.
constexpr const char* DAY_KINDS_ZH =
    "用户按星期几区分日期：本次按日期逐日返回 {} 至 {} 每天的{}，须按以下日期分别{}后作答，并写明各自的天数："
    "{}。不属于所问类别的日期不得计入；某类日期在返回的行中没有任何一天时，表示该类没有数据（不是 0），不得当作 "
    "0，也不得据此计算增减或比例。";
constexpr const char* PICKED_DAYS_ZH =
    "用户问的是{}当中的某几天：查询模板无法只取这些日期，本次按日期逐日返回 {} 至 {} 每天的{}，已排序、"
    "未限制行数；作答时只能在以下日期之中逐日比较，按原文所问（{}）取排在最前的日子，不属于这些日期的行（即使排在"
    "前面）不得作答，各天也不得相加：{}。这些日期在返回的行中没有任何一天时，表示没有数据（不是 0）。";
constexpr const char* BOUNDED_DAYS_ZH =
    "用户问的是{}当中满足条件的日子：查询模板无法只取这些日期，本次按日期逐日返回 {} 至 {} 每天的{}；作答时只能"
    "在以下日期之中逐日判断，只取满足条件的日子（问个数时数这些日子），不属于这些日期的行（即使满足条件）不得"
    "作答，各天也不得相加：{}。这些日期在返回的行中没有任何一天时，表示没有数据（不是 0）。";
// The same where the bound is asked, yes or no, of one day or of every one, the question says not
// which.
constexpr const char* EITHER_BOUNDED_DAYS_ZH =
    "用户问的是{}的库存是否满足条件，没有说明是有一天满足即可，还是每一天都要满足：查询模板无法只取这些日期，"
    "本次按日期逐日返回 {} 至 {} 每天的{}；作答时只能在以下日期之中逐日判断，须两种读法都答：有没有哪一天满足"
    "（有则写明是哪几天），以及是否每一天都满足（不是则写明不满足的日子），不属于这些日期的行不得作答，各天也"
    "不得相加：{}。这些日期在返回的行中没有任何一天时，表示没有数据（不是 0），不得据此作答“是”。";
// The same where the bound is asked of every one of those days, yes or no.
constexpr const char* ALL_BOUNDED_DAYS_ZH =
    "用户问的是{}的每一天是否都满足条件：查询模板无法只取这些日期，本次按日期逐日返回 {} 至 {} 每天的{}；作答"
    "时只能在以下日期之中逐日判断，这些日子每天都满足才答“是”，否则答“否”并写明不满足的日子，不属于这些日期的"
    "行不得作答，各天也不得相加：{}。这些日期在返回的行中没有任何一天时，表示没有数据（不是 0），不得据此作答“是”。";
// Days listed in full up to this many; a longer kind is told by its rule and its count.
constexpr std::size_t LISTED_DAYS = 12;

// Each kind's label, its count of days and, where few, the days.
py::Str kinds_named(const py::Dict& scope, const py::List& kinds, bool average) {
  const auto today = day_of(scope.get("reference_date"));
  std::vector<py::Str> named;
  for (const py::Object& item : kinds) {
    const auto kind = item.try_as<py::Dict>();
    if (!kind) continue;
    const py::List dates = list_at(*kind, "dates");
    // A mean leaves today out: its rows are not complete yet.
    std::vector<py::Str> counted;
    bool today_left = false;
    for (const py::Object& date : dates) {
      if (average && today && day_of(date) == today) {
        today_left = true;
        continue;
      }
      counted.push_back(text_of(date));
    }
    const py::Str days = counted.size() <= LISTED_DAYS
                             ? py::format("：{}", py::Str("、").join(counted))
                             : py::Str("");
    const py::Str left = today_left ? py::Str("，不含今天（数据不完整）") : py::Str("");
    named.push_back(
        py::format("{}共 {} 天{}{}", kind->get("label_zh"), counted.size(), left, days));
  }
  return py::Str("；").join(named);
}

// 周末和工作日的销量比: 9 weekend days against 21 weekdays, whose totals are no measure of one
// against the other; a mean per day is. Nothing where the kinds hold as many days.
py::Str per_day(const py::Dict& scope, const py::List& kinds) {
  const auto today = day_of(scope.get("reference_date"));
  bool holds_today = false;
  std::vector<std::int64_t> counts;
  for (const py::Object& item : kinds) {
    const auto kind = item.try_as<py::Dict>();
    if (!kind) continue;
    const py::List dates = list_at(*kind, "dates");
    counts.push_back(static_cast<std::int64_t>(dates.size()));
    holds_today = holds_today || std::ranges::any_of(dates, [&](const py::Object& date) {
                    return today && day_of(date) == today;
                  });
  }
  if (counts.size() < 2 || std::ranges::all_of(counts, [&](auto n) { return n == counts[0]; }))
    return {};
  return py::Str(
             "各类日期的天数不同，合计不能直接相比：比较各类的高低、差额或比值时，须以各类的合计除以其天数得出的日均"
             "相比，写明天数与日均，可同时列出合计，不得只拿合计相比") +
         py::Str(holds_today ? "；今天尚未结束，今天的行不计入日均的合计与天数。" : "。");
}

}  // namespace

py::Str day_kinds_disclosure_zh(const py::Dict& scope, const py::List& kinds, bool stock,
                                bool average) {
  const char* how = stock     ? "读出每天的库存水平（库存不能相加）"
                    : average ? "合计，再以各自的天数为分母求日均"
                              : "汇总";
  py::Str told = py::format(DAY_KINDS_ZH, scope.get("start"), scope.get("end"),
                            stock ? "库存水平" : "数值", how, kinds_named(scope, kinds, average));
  if (!stock && !average) told += per_day(scope, kinds);
  return told;
}

namespace {

py::Str kind_labels(const py::List& kinds) {
  py::List labels;
  for (const py::Object& item : kinds) {
    if (const auto kind = item.try_as<py::Dict>()) labels.append(text_of(kind->get("label_zh")));
  }
  return py::Str("、").join(labels);
}

}  // namespace

py::Str picked_kind_days_zh(const py::Dict& scope, const py::List& kinds, bool stock,
                            const py::Str& written) {
  return py::format(PICKED_DAYS_ZH, kind_labels(kinds), scope.get("start"), scope.get("end"),
                    stock ? "库存水平" : "数值", written, kinds_named(scope, kinds, false));
}

py::Str bounded_kind_days_zh(const py::Dict& scope, const py::List& kinds, bool stock, bool every) {
  return py::format(every ? ALL_BOUNDED_DAYS_ZH : BOUNDED_DAYS_ZH, kind_labels(kinds),
                    scope.get("start"), scope.get("end"), stock ? "库存水平" : "数值",
                    kinds_named(scope, kinds, false));
}

py::Str either_bounded_kind_days_zh(const py::Dict& scope, const py::List& kinds) {
  return py::format(EITHER_BOUNDED_DAYS_ZH, kind_labels(kinds), scope.get("start"),
                    scope.get("end"), "库存水平", kinds_named(scope, kinds, false));
}

// The words a bound may open with before its 都: 是否都低于300, 全都低于300.
constexpr std::u32string_view BEFORE_ALL[] = {U"是不是", U"是否", U"全部", U"全", U"也"};

// 周末可售库存都低于300吗: each bound asked yes or no of all the days, with 都 before it or
// opening it (是否都, 全都).
bool bound_held_by_all(const py::Str& text, const std::vector<Threshold>& thresholds) {
  const planner::Text points = text.code_points();
  const std::u32string_view whole(points.data(), points.size());
  return !thresholds.empty() && std::ranges::all_of(thresholds, [&](const Threshold& bound) {
    if (bound.yes_or_no.empty()) return false;
    std::size_t at = std::min(bound.span.start, points.size());
    std::size_t opens = at;
    for (const std::u32string_view word : BEFORE_ALL) {
      if (whole.substr(opens).starts_with(word)) {
        opens += word.size();
        break;
      }
    }
    while (opens < points.size() && py::is_space(points[opens])) ++opens;
    if (opens < points.size() && points[opens] == U'都') return true;
    while (at > 0 && py::is_space(points[at - 1])) --at;
    return at > 0 && points[at - 1] == U'都';
  });
}

// The words right before a bound that ask whether some row meets it: 有低于100的吗, 有没有低于100.
constexpr std::u32string_view SOME_BEFORE[] = {U"有没有", U"有没", U"有"};

// The words that add the days' levels up before the bound (周末可售库存加起来超过3000吗, 一共低于
// 300吗): levels add up over no days, and no day alone answers the sum asked.
constexpr std::u32string_view SUMMING[] = {
    U"加起来", U"加在一起", U"加一起", U"合起来", U"合在一起", U"一共", U"总共", U"共计",
    U"合计",   U"总计",     U"累计",   U"求和",   U"相加",     U"加总", U"总和", U"之和"};

bool summed_before(std::u32string_view text, const std::vector<Threshold>& thresholds) {
  std::size_t end = 0;
  for (const Threshold& bound : thresholds) end = std::max(end, bound.span.end);
  const std::u32string_view before = text.substr(0, std::min(end, text.size()));
  return std::ranges::any_of(
      SUMMING, [&](std::u32string_view word) { return before.find(word) != before.npos; });
}

std::optional<KindDaysAsked> kind_days_asked(const py::Str& text,
                                             const std::vector<Threshold>& thresholds,
                                             bool some_day, bool every_day) {
  if (thresholds.empty() ||
      !std::ranges::all_of(thresholds, [](const Threshold& one) { return one.summed.empty(); }))
    return std::nullopt;
  const planner::Text points = text.code_points();
  const std::u32string_view whole(points.data(), points.size());
  if (summed_before(whole, thresholds)) return std::nullopt;
  const bool levels =
      std::ranges::all_of(thresholds, [](const Threshold& one) { return is_snapshot(one.metric); });
  const bool sold = std::ranges::none_of(
      thresholds, [](const Threshold& one) { return is_snapshot(one.metric); });
  if (some_day && (levels || sold)) return KindDaysAsked::any;
  if (every_day && (levels || sold)) return KindDaysAsked::every;
  if (!levels) return std::nullopt;
  if (bound_held_by_all(text, thresholds)) return KindDaysAsked::every;
  const bool some = std::ranges::all_of(thresholds, [&](const Threshold& bound) {
    const std::size_t opens = std::min(bound.span.start, points.size());
    std::size_t at = opens;
    while (at > 0 && py::is_space(points[at - 1])) --at;
    return std::ranges::any_of(SOME_BEFORE, [&](std::u32string_view word) {
      return whole.substr(0, at).ends_with(word) || whole.substr(opens).starts_with(word);
    });
  });
  if (some) return KindDaysAsked::any;
  const bool asked =
      std::ranges::all_of(thresholds, [](const Threshold& one) { return !one.yes_or_no.empty(); });
  return asked ? KindDaysAsked::either : KindDaysAsked::listed;
}

}  // namespace kelvra::corvane
