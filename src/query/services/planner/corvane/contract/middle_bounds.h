// A bound at the middle of the rows (中位数以上的ASIN, 高于平均的渠道, 低于均值的部门,
// 前一半的SKU), which writes no number: the rows themselves give the median or the mean, and the
// answer works it out from all of them before it keeps those on the side asked.
#pragma once

#include "../text.h"
#include "average.h"

namespace kelvra::corvane {

struct MiddleBound {
  enum class Kind { median, mean, half };
  Kind kind;
  bool below = false;  // the rows under the middle (中位数以下, 低于平均, 后一半)
  bool value = false;  // the median itself, of the rows (各渠道销售额的中位数)
  planner::Span span;
  py::Str written;
};

// The first such bound of the normalised question; none where it writes none.
std::optional<MiddleBound> read_middle_bound(const py::Str& normalized_question);

// What the answer must do: every row of `rows` comes sorted by `figure`, and the answer takes the
// middle of all of them, says what it is, and lists the rows on the side asked.
py::Str middle_bound_disclosure_zh(const MiddleBound& bound, const py::Str& rows,
                                   const py::Str& figure);

// The same where the rows are the days of the window (低于日均的天): the mean or the median is of
// every day of `days`, a day with no row counted at nothing where `stock` is false (no sales) and
// the account has data that day, and a day with no data, or today, not over, left out.
py::Str middle_days_disclosure_zh(const MiddleBound& bound, const py::Str& figure,
                                  const AveragedDays& days, bool stock);

// What the middle is called: 中位数, 平均值, or 一半 for half of the rows.
const char* middle_name_zh(const MiddleBound& bound);

// The ask where no rows are broken down to take the middle of (上月销售额在平均以上吗).
py::Str middle_bound_rows_ask_zh(const MiddleBound& bound, const py::Str& fields);

}  // namespace kelvra::corvane
