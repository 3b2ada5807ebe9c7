// The lowest days of a window that runs to today (12月哪两天卖得最拉胯, 本月销量最低的一天): today
// is not over, and its rows, where it has any yet, are a part of a day that would rank among the
// lowest. The days are ranked up to yesterday, as the answer is told.
#include <chrono>

#include "average.h"
#include "builder.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

constexpr const char* TODAY_LEFT_OUT_ZH =
    "按最低排名日子时不计今天 {0}：今天尚未结束，数据不完整，已有的行只是部分数据，会排在最低的日子里；本次"
    "只比较 {1} 至 {2} 这些完整的日子，回答须写明比较的是 {1} 至 {2}，并说明今天不在其中。";

}  // namespace

void ContractBuilder::leave_today_out_of_lowest_days(const AskedRanks& ranks) {
  if (!scope_ || !ranks.days || !ranks.ascending || ranks.several || ranks.both_ends ||
      scope_->get("comparison").truthy())
    return;
  const auto start = day_of(scope_->get("start"));
  const auto end = day_of(scope_->get("end"));
  const auto today = day_of(scope_->get("reference_date"));
  if (!start || !end || !today || *end != *today || !(*start < *today)) return;
  const auto yesterday = *today - std::chrono::days{1};
  py::Dict cut = scope_->copy();
  cut.set("end", iso(yesterday));
  cut.set("label_zh", py::format("{}（截至昨天）", scope_->get("label_zh")));
  scope_ = std::move(cut);
  figure_notes_.push_back(py::format(TODAY_LEFT_OUT_ZH, iso(*today), iso(*start), iso(yesterday)));
}

}  // namespace kelvra::corvane
