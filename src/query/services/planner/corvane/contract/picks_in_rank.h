// A pick made among the first rows of a rank (销量最高的5个ASIN中单价最低的, 前十的SKU里哪个单价
// 最高): no one order of the rows gives it, so every row comes with both figures, ordered by the
// rank's, and the answer keeps the first rows by it and picks among them by the other.
#pragma once

#include <optional>

#include "../text.h"

namespace kelvra::corvane {

struct PickInRank {
  planner::Span span;        // from the rank to the pick, as written
  py::Str written;           // that passage
  py::Str ranked_by;         // the rank's figure as written before it, "" where none stands there
  bool sold = false;         // 卖得最好: the rank is on what was sold
  bool rank_lowest = false;  // 最差的5个, 倒数3名: the rank runs from the lowest
  std::int64_t count = 0;    // the rows the rank keeps
  std::size_t pick_at = 0;   // where the words after the rank's rows begin
  std::size_t pick_end = 0;  // where the pick's superlative ends
  bool pick_lowest = false;  // 单价最低的
  bool pick_sold = false;    // 哪个卖得最多, 最畅销的: the pick is by what was sold
  bool pick_price = false;   // 最贵的, 最便宜的: the pick is by the price
  bool both_ends = false;    // 单价最高和最低的: the other end is picked too
  std::int64_t picked = 1;   // 单价最低的3个: the rows picked
  bool more_picks = false;   // 最多的是哪个，最少的是哪个: another pick stands after it
};

// The first such passage of the normalised question whose metrics are labelled `labels`; none
// where it has none.
std::optional<PickInRank> read_pick_in_rank(const py::Str& normalized_question,
                                            const std::vector<py::Str>& labels);

}  // namespace kelvra::corvane
