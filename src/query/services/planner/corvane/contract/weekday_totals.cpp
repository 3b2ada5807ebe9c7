#include "weekday_totals.h"

#include <array>
#include <chrono>

#include "average.h"
#include "builder.h"

namespace kelvra::corvane {
namespace {

// 周几, 星期几, 礼拜几, and the day of a week asked which (一周里哪天, 一周中哪一天, 一星期哪天);
// never a count of weeks or days (近几周, 这周几天, 三星期几号), nor the weekday of one day
// (最高的一天是星期几, 那天是周几), which its row tells.
constexpr py::Regex WHICH_WEEKDAY_RE{
    "(?<![上下本这每前后近几一两二三四五六七八九十0-9])(?<!天是)(?<!号是)(?<!日是)(?<![一那这哪]天)(?:周|星期|礼拜)几(?![天号日次个件单周])|一\\s*+(?:周|星期|个星期|礼拜|个礼拜)\\s*+(?:里|中|内|当中|之中)?\\s*+的?\\s*+"
    "(?:是\\s*+)?哪\\s*+一?\\s*+天"};

constexpr const char* WEEKDAY_NAMES[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

constexpr const char* WEEKDAYS_ZH =
    "用户问的是星期几：查询模板无法按星期几汇总，本次按日期逐日返回 {} 至 {} 每天的{}，须由每行的日期读出星期几，"
    "把同一星期几的各天放在一起，{}后比较作答（{}），并写明所用的口径和各星期几的天数；不得把单日的名次当作星期几的名次汇报。";

constexpr const char* TODAY_LEFT_OUT_ZH =
    "比较星期几时不计今天 {0}：今天尚未结束，数据不完整，计入会压低它所在星期几的数值；本次只比较 {1} 至 "
    "{2} 这些完整的日子，回答须写明比较的是 {1} 至 {2}，并说明今天不在其中。";

}  // namespace

std::optional<planner::Span> which_weekday(const py::Str& normalized_question) {
  const auto found = WHICH_WEEKDAY_RE.search(normalized_question);
  if (!found) return std::nullopt;
  return planner::Span{found->start(), found->end()};
}

std::optional<py::Str> weekday_totals_disclosure_zh(const py::Dict& scope, bool stock,
                                                    long fewest_days) {
  using namespace std::chrono;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  if (!start || !end || (*end - *start).count() + 1 < fewest_days) return std::nullopt;
  std::array<long, 7> counts{};
  for (sys_days day = *start; day <= *end; day += days{1}) {
    ++counts[weekday{day}.iso_encoding() - 1];
  }
  const bool even = std::ranges::all_of(counts, [&](long count) { return count == counts[0]; });
  py::Str held;
  for (std::size_t index = 0; index < counts.size(); ++index) {
    held = held + (index > 0 ? "、" : "") +
           py::format("{} {} 天", WEEKDAY_NAMES[index], counts[index]);
  }
  const char* how = stock  ? "按各星期几的平均库存水平（库存不能相加）"
                    : even ? "各星期几的天数相同，按各自的合计"
                           : "各星期几的天数不同，按各自的日均（合计除以天数）";
  return py::format(WEEKDAYS_ZH, iso(*start), iso(*end), stock ? "库存水平" : "数值", how, held);
}

std::optional<Span> ContractBuilder::asked_weekdays(const Question& question) const {
  if ((breakdown_.grain != Grain::none && breakdown_.grain != Grain::day) || !scope_ ||
      scope_->get("comparison").truthy())
    return std::nullopt;
  return which_weekday(question.text);
}

bool ContractBuilder::tell_weekdays(Span weekdays, bool stock) {
  // 本月周几卖得最好: today is not over, and its part of a day would pull its weekday down; the
  // weekdays are compared on the whole days up to yesterday, as the answer is told (近7天周几最多
  // then holds no whole day of today's weekday, which its count of days says).
  if (!weekday_totals_disclosure_zh(*scope_, stock)) return false;
  const auto start = day_of(scope_->get("start"));
  const auto end = day_of(scope_->get("end"));
  const auto today = day_of(scope_->get("reference_date"));
  std::optional<py::Str> today_left_out;
  if (start && end && today && *start < *today && *today <= *end) {
    const auto yesterday = *today - std::chrono::days{1};
    py::Dict cut = scope_->copy();
    cut.set("end", iso(yesterday));
    cut.set("label_zh", py::format("{}（截至昨天）", scope_->get("label_zh")));
    scope_ = std::move(cut);
    today_left_out = py::format(TODAY_LEFT_OUT_ZH, iso(*today), iso(*start), iso(yesterday));
  }
  const auto told = weekday_totals_disclosure_zh(*scope_, stock, 1);
  if (!told) return false;
  if (today_left_out) figure_notes_.push_back(*today_left_out);
  if (ledger_) ledger_->read(weekdays);
  breakdown_disclosure_ = *told;
  periods_ranked_ = true;
  rows_told_apart_ = true;
  return true;
}

}  // namespace kelvra::corvane
