// The query template as its steps write it, and what they read of how its rows are ordered: the
// thresholds its metrics bound, the ranks that no order of it gives, its order, shares and limit.
#pragma once

#include <optional>
#include <vector>

#include "../text.h"
#include "order.h"
#include "picked_places.h"
#include "ranks.h"
#include "ratios.h"
#include "thresholds.h"

namespace kelvra::corvane {

struct QueryDraft {
  py::Dict filled;
  OrderAndLimit order;
  bool sorted = false;  // the rows may be sorted and cut: no rank of weeks or months stands on them
  bool compared = false;  // the window is compared with another period
  py::Object order_by;
  std::vector<Threshold> told;  // the thresholds, each with the template's metric
  bool all_told = false;        // every threshold bounds a metric of the template
  bool bounds_change = false;   // a bound on the change between the two periods (涨超20%)
  planner::Spans superlatives;  // beside a change: 掉得最狠, 增长最快
  std::vector<py::Str> changes;
  planner::Spans place_changes;
  bool places_change = false;
  std::optional<PickedPlace> picked;
  bool ranks_a_change = false;
  std::vector<py::Str> metric_labels;
  std::optional<Ratio> ratio;
  AskedRanks asked;
  bool ratio_ranked = false;
  std::optional<RatioList> listed;  // the price in a list of figures that a rank closes
  bool unordered = false;           // a rank that the rows come back unsorted for
  bool each_period = false;         // each period's own ranks (11月和12月前五名分别是哪些)
};

}  // namespace kelvra::corvane
