// The sort order and row limit that a question asks for (「销售额前10名」), or the reason why none
// can be set, which must be disclosed: a Top N must never come back as the whole result.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

struct OrderAndLimit {
  py::Object order_by;  // [{field, desc}] or None
  py::Object limit;     // an int or None
  py::Str reason;       // "" when there is nothing to disclose
  py::Str figure_note;  // how a word for two figures was ranked (业绩最好), "" for none
  // Which of several figures the rows are ranked by, and why, or "" when the question says it
  // plainly (按销量排序) or names one figure.
  py::Str ranked_by;
  std::optional<Place> place;  // a place that the limit alone cannot give (排第二)
  // Where the question writes the ranks, counts and order words read here, in its own offsets.
  planner::Spans read;
  py::Str direction_note;  // how 倒序 was read, "" where the question names the direction
  bool in_groups = false;  // the rank runs within each group of rows (每个国家卖得最好的ASIN)
  py::Str sorted;          // how the rows of a place are sorted (按“销量”降序), "" for none
};

// How the rows stand to days: no row is a day, each is a day and more (每天各ASIN), or each row is
// one day, so that a count of days (最高的5天) is a count of rows.
enum class DayRows { none, among_others, only };
DayRows day_rows(const std::vector<py::Dict>& dimensions, const std::vector<py::Dict>& date_fields);

// Where the rows are kept to those that meet a condition (低于5000的渠道里排第二的), which the
// answer does, `kept` is true: a place is counted among those rows. Where the question asks each
// member of the last dimension on its own (美国站卖得最好的ASIN 加拿大呢), `members_apart` is true:
// a rank runs within each of them.
OrderAndLimit resolve_order_and_limit(const py::Str& query, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics, DayRows days,
                                      bool kept = false, bool members_apart = false);

}  // namespace kelvra::corvane
