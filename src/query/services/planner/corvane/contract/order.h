// The sort order and row limit that a question asks for (「销售额前10名」), or the reason why none
// can be set, which must be disclosed: a Top N must never come back as the whole result.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct OrderAndLimit {
  py::Object order_by;  // [{field, desc}] or None
  py::Object limit;     // an int or None
  py::Str reason;       // "" when there is nothing to disclose
  py::Str figure_note;  // how a word for two figures was ranked (业绩最好), "" for none
  // Where the question writes the ranks, counts and order words read here, in its own offsets.
  planner::Spans read;
};

// How the rows stand to days: no row is a day, each is a day and more (每天各ASIN), or each row is
// one day, so that a count of days (最高的5天) is a count of rows.
enum class DayRows { none, among_others, only };
DayRows day_rows(const std::vector<py::Dict>& dimensions, const std::vector<py::Dict>& date_fields);

OrderAndLimit resolve_order_and_limit(const py::Str& query, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics, DayRows days);

}  // namespace kelvra::corvane
