/*
 * Finds the words that ask which half of a month, and writes the note that tells the answer how to
 * split rows by day into two halves. The two functions share no state: one gives the place of the
 * words, the other works from the scope's dates alone, and each gives nothing where it does not
 * apply.
 */
#include "half_months.h"

#include "average.h"

namespace kelvra::corvane {
namespace {

// 哪半个月, 哪个半月, 哪半月: which of the two halves.
constexpr py::Regex WHICH_HALF_RE{"哪\\s*+(?:个\\s*+)?半\\s*+个?\\s*+月"};

// The first half ends on the 15th.
constexpr unsigned FIRST_HALF_END = 15;

constexpr const char* HALVES_ZH =
    "用户比较的是 {} 年 {} 月的上半月和下半月：查询模板无法按半月汇总，本次按日期逐日返回 {} 至 {} 每天的{}，"
    "须按上半月 {} 至 {}（{} 天）和下半月 {} 至 {}（{} 天{}）分别{}后比较作答，并写明两段各自的起止日期和天数{}；"
    "不得把单日的名次当作半月的名次汇报。";

}  // namespace

std::optional<planner::Span> which_half_month(const py::Str& normalized_question) {
  const auto found = WHICH_HALF_RE.search(normalized_question);
  if (!found) return std::nullopt;
  return planner::Span{found->start(), found->end()};
}

std::optional<py::Str> half_months_disclosure_zh(const py::Dict& scope, bool stock) {
  using namespace std::chrono;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  if (!start || !end || *end < *start) return std::nullopt;
  const year_month_day first{*start};
  const year_month_day last{*end};
  // The window must start on the 1st, or the first half would be short of its fixed 15 days, and
  // must reach the 16th, so that the second half holds at least one day.
  if (first.year() != last.year() || first.month() != last.month() || unsigned(first.day()) != 1 ||
      unsigned(last.day()) <= FIRST_HALF_END)
    return std::nullopt;
  const sys_days first_end = sys_days{first.year() / first.month() / day{FIRST_HALF_END}};
  const sys_days second_start = first_end + days{1};
  const auto today = day_of(scope.get("reference_date"));
  const bool reaches_today = today && second_start <= *today && *today <= *end;
  const sys_days month_end = sys_days{first.year() / first.month() / std::chrono::last};
  const long first_days = FIRST_HALF_END;
  // Both ends count, hence the added one: 16 to 30 June is 15 days, equal to the first half, while
  // 16 to 31 July is 16 and draws the remark on unequal days.
  const long second_days = (*end - second_start).count() + 1;
  const py::Str partial =
      reaches_today ? py::format("，今天 {} 尚未结束、数据不完整", iso(*today)) : py::Str();
  // Halves of unequal days, or a second half cut short, are told so.
  const py::Str unequal =
      *end < month_end ? py::format("；下半月只查到 {}，不是整个下半月，比较时须说明", iso(*end))
      : second_days != first_days ? py::Str("；两段天数不同，比较合计时须说明，或另比日均")
                                  : py::Str();
  return py::format(HALVES_ZH, int(first.year()), unsigned(first.month()), iso(*start), iso(*end),
                    stock ? "库存水平" : "数值", iso(*start), iso(first_end), first_days,
                    iso(second_start), iso(*end), second_days, partial,
                    stock ? "读出各自最后一天的库存水平（库存不能相加）" : "汇总", unequal);
}

}  // namespace kelvra::corvane
