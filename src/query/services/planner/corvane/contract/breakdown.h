// A breakdown by time that a question asks for (每天的销售额, 按周看, 今年每个月), or an average
// over days (平均每天, 日均): never to be answered with one total.
#pragma once

#include <algorithm>
#include <bitset>
#include <chrono>
#include <optional>
#include <utility>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

enum class Grain { none, day, week, month, quarter, half_year, year, unspecified };

struct TimeBreakdown {
  Grain grain = Grain::none;
  bool average = false;      // an average per `grain`, not one row per period
  planner::Span word{0, 0};  // where the deciding word stands in the normalised question
  planner::Spans trend;      // 趋势 or 走势 beside it, which asks for rows by time as well
  planner::Spans again;      // the same grain said again: 哪个季度 after 每季度
  planner::Spans totals;     // where a total is asked for in so many words (只看汇总)
  std::size_t ranked = 1;    // how many periods a rank of them asks for: 最高的两周
  // How many of the highest and of the lowest periods, where both ends are asked
  // (最高的一个月和最低的两个月); {0, 0} where one end is.
  std::pair<std::size_t, std::size_t> ends{0, 0};
  Grain within = Grain::none;  // the period each rank is taken in: 每个月销量最高的一周
  // The month written after a rank word that counts the window's months (下半年最高的3月).
  std::optional<planner::Span> counted_month;
};

// The calendar months of the time window that the parser read, and of the period compared with it.
// A month written after a rank word that lies outside them, where the window holds at least that
// many months, counts the window's months ranked rather than naming the month: 下半年销量最高的3月
// is the half's three highest months.
struct WindowMonths {
  py::Str label_zh;  // the window's name, without the reading told beside it
  std::chrono::sys_days first{}, last{};
  unsigned spanned = 0;  // how many calendar months the window runs over
  std::bitset<13> held;  // the numbers of the months of the window and of the period compared

  // The passages of the question that the time reader took for the window: a month written after a
  // rank word that it left to the rank (上半年各部门销量最高的3月) counts the window's months
  // though the window holds that month.
  planner::Spans read;

  bool counts(std::size_t month) const { return month >= 1 && month <= spanned && !held[month]; }
  bool left_to_rank(std::size_t month, std::size_t at) const {
    return month > 1 && month < spanned && !read.empty() &&
           std::ranges::none_of(
               read, [&](const planner::Span& span) { return span.start <= at && at < span.end; });
  }
};

// Read from the normalised question; the first word of the table that it holds outside the
// `names` it mentions (店铺每日销售数据, a dataset's name) and the passages that refuse it
// (不看每天, 不要按日期拆分) decides. A total asked for (只看汇总) refuses every row per period.
TimeBreakdown read_time_breakdown(const py::Str& normalized_question,
                                  const std::vector<py::Str>& names, const planner::Spans& refused,
                                  const WindowMonths& months);

// The grain in the user's words: 天, 周, 月, 季度, 半年, 年, or 时间 when none was named.
const char* grain_label_zh(Grain grain);

}  // namespace kelvra::corvane
