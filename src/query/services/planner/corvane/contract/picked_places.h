// A member picked by its place in one period and placed in the other (上个月销售额第一的ASIN 这个
// 月排第几): the template orders by one period only, and its first row is that period's top, not
// the other's. Every row of both periods comes back, and the answer picks and places the member.
#pragma once

#include <optional>

#include "../text.h"

namespace kelvra::corvane {

struct PickedPlace {
  planner::Span pick;   // the place that picks the member (第一, no.1, 最高), in the question
  planner::Span place;  // the place asked of it (排第几, 排名多少), in the question
  bool bottom = false;  // the member is picked from the bottom (倒数第一, 垫底, 最低)
};

// Where the question picks a member by a place between the period compared with, written first,
// and the window, and asks its place after the window. `scope` is the time window, whose consumed
// spans are offsets into `question` as written. None for any other question.
std::optional<PickedPlace> picked_place(const py::Str& question, const py::Dict& scope);

// What the answer of such rows must do: rank the rows by the period compared with to find the
// member, then rank them by the window's figure and give its place. `figures` are the labels of
// the metrics, `fields` those of the breakdown; `levels` says that the figures are stock levels,
// whose rows hold each period's last day.
py::Str picked_place_zh(const PickedPlace& picked, const py::Str& question,
                        const std::vector<py::Str>& figures, const std::vector<py::Str>& fields,
                        const py::Dict& scope, bool levels);

}  // namespace kelvra::corvane
