/*
 * Words in Chinese how an answer must judge a condition on days from day-by-day rows, since the
 * query template cannot filter by a figure's value. days_held_disclosure_zh hands counts per
 * member and longest runs to their helpers and words the other cases itself. The wording turns on
 * whether a day with no row is no data (stock) or 0, whether that 0 meets the condition (low), and
 * whether there are members to judge apart (rows).
 */
#include "days_held_disclosures.h"

#include "../text.h"
#include "average.h"
#include "no_data_days.h"

namespace kelvra::corvane {

namespace {

// 每个ASIN有几天销量低于10: each member's days that meet the conditions, counted.
py::Str counted_days_zh(const py::Str& conditions, const py::Str& rows, const py::Object& days_from,
                        const py::Object& days_to, bool stock, bool low) {
  // Stock is tested first, so low matters for sales alone. For units below 10, a day with no row
  // is 0 and must be counted; for units above 100, the same 0 is not.
  const py::Str unseen =
      stock ? py::Str("某天没有其行时须说明该天没有数据，不计入")
      : low
          ? py::format(
                "某天没有其行时，该“{0}”当天在当前账号可见的数据中没有销售，按 0 计，同样满足该条件，"
                "须一并计数；{1}",
                rows, NO_DATA_DAYS_ZH)
          : py::format("某天没有其行时，该“{0}”当天没有销售，按 0 计，不满足该条件；{1}", rows,
                       NO_DATA_DAYS_ZH);
  // Rows come by date and member: 3 members with 5 matching days each give 15 matching rows, so
  // the text forbids reporting that number as one member's days.
  return py::format(
      "用户要求的是每个“{0}”满足条件（{1}）的天数：查询模板无法按指标数值筛选，本次按日期与“{0}”"
      "逐日逐行返回 {2} 至 {3} 每天的数值{4}，回答须按“{0}”分别数出满足该条件的日子（{5}），"
      "不得只看最后一天或整段合计，也不得把满足条件的行数当作某一个“{0}”的天数。",
      rows, conditions, days_from, days_to,
      stock ? py::Str("（库存是每天的快照，不得相加）") : py::Str(""), unseen);
}

// 连续几天销量超过100: the longest run of days that meet the conditions, of each member apart.
py::Str longest_run_zh(const py::Str& conditions, const py::Str& rows, const py::Object& days_from,
                       const py::Object& days_to, bool stock, bool low) {
  const py::Str day = rows.empty() ? py::Str("该天") : py::format("该“{}”当天", rows);
  // A sales day with no row is 0, which extends the run under a low condition and breaks it
  // otherwise. A stock day with no row may not be taken as meeting the condition.
  const py::Str unseen =
      stock ? py::Str("某天没有数据时须说明该天没有数据，不得当作满足")
      : low ? py::format(
                  "某天没有行时，{}在当前账号可见的数据中没有销售，按 0 计，同样满足该条件；{}",
                  day, NO_DATA_DAYS_ZH)
            : py::format("某天没有行时，{}没有销售，按 0 计，不满足该条件，连续到此中断；{}", day,
                         NO_DATA_DAYS_ZH);
  return py::format(
      "用户要求的是满足条件（{}）的日子最长连续几天{}：查询模板无法按指标数值筛选，本次按日期{}"
      "逐日返回 {} 至 {} 每天的数值{}，回答须{}按日期顺序找出日期相连、每天都满足该条件的最长一段，"
      "给出其天数和起止日期（{}），没有一天满足即为 0 天，不得只看最后一天或整段合计。",
      conditions, rows.empty() ? py::Str("") : py::format("（每个“{}”分别计）", rows),
      rows.empty() ? py::Str("") : py::format("与“{}”逐行", rows), days_from, days_to,
      stock ? py::Str("（库存是每天的快照，不得相加）") : py::Str(""),
      rows.empty() ? py::Str("") : py::format("按“{}”分别、", rows), unseen);
}

}  // namespace

std::optional<py::Str> today_left_out_zh(const py::Dict& scope) {
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  // Passes just a window that ends exactly today and starts earlier. From the 1st to today the
  // 7th, the days judged are the 1st to the 6th; a window of today alone would leave none.
  if (!start || !end || !today || *end != *today || !(*start < *today)) return std::nullopt;
  return py::format(
      "逐日判断时不计今天 {0}：今天尚未结束，数据不完整，可能还没有任何行，今天没有行不得按 0 或按不满足计，"
      "只判断 {1} 至 {2} 这些完整的日子，回答须写明判断的是 {1} 至 {2}。",
      iso(*today), iso(*start), iso(*today - std::chrono::days{1}));
}

py::Str days_held_disclosure_zh(const DaysWord& held, const py::Str& conditions,
                                const py::Str& rows, const py::Object& days_from,
                                const py::Object& days_to, bool stock, bool low) {
  // A count without a member field falls through to the general wording, where it reads as at
  // least held.run days, because counted_days_zh needs a name for rows. longest_run_zh copes with
  // empty rows itself.
  if (held.held == DaysHeld::counted && !rows.empty())
    return counted_days_zh(conditions, rows, days_from, days_to, stock, low);
  if (held.held == DaysHeld::longest)
    return longest_run_zh(conditions, rows, days_from, days_to, stock, low);
  const bool every = held.held == DaysHeld::every;
  const bool run = held.held == DaysHeld::run;
  // The number in held.run has two readings: 3 means three days on end when run is true, and
  // otherwise at least three days that need not touch. At 1 or less, the latter becomes at least
  // one day.
  const py::Str which = every          ? py::Str("窗口内每一天都满足条件")
                        : run          ? py::format("窗口内连续 {} 天都满足条件", held.run)
                        : held.run > 1 ? py::format("窗口内至少有 {} 天满足条件", held.run)
                                       : py::Str("窗口内至少有一天满足条件");
  // Takes the same cases in the same order as which. Change the two together, or the sentence
  // would state one condition and judge by another.
  const py::Str judged =
      every ? py::Str("只有每一天都满足才算满足")
      : run ? py::format("须有日期相连的连续 {} 天都满足才算满足，只看这样的连续天数，不看其他日子",
                         held.run)
      : held.run > 1 ? py::format("须至少有 {} 天（不必相连）满足才算满足", held.run)
                     : py::Str("只要有一天满足即算满足，没有一天满足即不算");
  // Stock levels are each day's snapshot: summed over the days they mean nothing.
  const py::Str unsummed = stock ? py::Str("（库存是每天的快照，不得相加）") : py::Str("");
  if (!stock) {
    // Where members with no row at all meet the bounds, the filter stage tells which they are.
    const py::Str unseen =
        rows.empty() ? py::format("某天没有行时，该天在当前账号可见的数据中没有销售，按 0 判断；{}",
                                  NO_DATA_DAYS_ZH)
        : low        ? py::format(
                           "某天没有其行时，该“{0}”当天在当前账号可见的数据中没有销售，按 0 判断；{1}",
                           rows, NO_DATA_DAYS_ZH)
                     : py::format(
                           "某天没有其行时，该“{0}”当天在当前账号可见的数据中没有销售，按 0 判断；{1}；"
                           "整个窗口都没有销售的“{0}”在结果中没有任何行，无法列出，回答须说明这一点",
                           rows, NO_DATA_DAYS_ZH);
    return py::format(
        "用户要求的是{}{}（{}）：查询模板无法按指标数值筛选，本次按日期{}逐日返回 {} 至 {} "
        "每天的数值，回答须逐日判断，{}（{}），不得只看最后一天或整段合计。",
        which, rows.empty() ? py::Str("") : py::format("的“{}”", rows), conditions,
        rows.empty() ? py::Str("") : py::format("与“{}”逐行", rows), days_from, days_to, judged,
        unseen);
  }
  if (rows.empty()) {
    return py::format(
        "用户要求的是{}（{}）：查询模板无法按指标数值筛选，本次按日期逐日返回 {} 至 {} "
        "每天的数值{}，回答须逐日判断，{}（某天没有数据时须说明该天没有数据，不得当作满"
        "足），不得只看最后一天或整段合计。",
        which, conditions, days_from, days_to, unsummed, judged);
  }
  // Each text opens a bracket and leaves it open; the sentence below closes it after the note on
  // days with no data, so the two must be edited together.
  const py::Str kept =
      every ? py::format("只取每一天都满足该条件的“{0}”（任何一天不满足即不取", rows)
      : run ? py::format(
                  "只取有日期相连的连续 {1} 天都满足该条件的“{0}”（没有这样连续 {1} 天的即不取",
                  rows, held.run)
      : held.run > 1
          ? py::format("只取至少有 {1} 天满足该条件的“{0}”（不足 {1} 天的即不取", rows, held.run)
          : py::format("只取至少有一天满足该条件的“{0}”（没有一天满足即不取", rows);
  return py::format(
      "用户要求的是{}的“{}”（{}）：查询模板无法按指标数值筛选，本次按日期与“{}”逐日逐行"
      "返回 {} 至 {} 每天的数值{}，回答须{}，问个数时数这些“{}”；某天没有其行时"
      "须说明该天没有数据，不得当作满足），不得只看最后一天或整段合计，也不得把全部行当作满足条件的结果汇报。",
      which, rows, conditions, rows, days_from, days_to, unsummed, kept, rows);
}

}  // namespace kelvra::corvane
