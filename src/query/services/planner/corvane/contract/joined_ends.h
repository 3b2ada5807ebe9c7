// Two ends of a rank joined as its first step (最高和最低的SKU, 最高的SKU和最低的SKU), before a
// step among each one's rows (在哪个国家卖得最好); each end may rank by a figure of its own
// (销量最高和销售额最低的SKU), and then neither is read off the other's order.
#pragma once

#include <optional>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The words that join a second end, or a field after the group's (按国家和ASIN, by country
// and asin).
inline constexpr std::u32string_view JOINED_AFTER[] = {U"以及", U"和", U"与", U"及",
                                                       U"跟",   U"、", U"&",  U"and"};

struct JoinedEnd {
  planner::Span span;  // the words of the last end joined to the first
  py::Str figure;      // the figure named before it, where it is not the first end's: 销售额
};

// The end joined after the first rank at `first`, before the step at `step`: 和最低 of
// 最高和最低的SKU, 和最低 of 最高的SKU和最低的SKU (the group's word after the first end), 和销售额
// 最低 of 销量最高和销售额最低的SKU, where `metrics` hold 销售额.
std::optional<JoinedEnd> joined_end(const py::Str& text, const planner::Span& first,
                                    const planner::Spans& ranks, std::size_t step,
                                    const py::Dict& group, const std::vector<py::Dict>& metrics);

// What the answer of two ends on two figures must do: each end taken by its own figure's totals,
// then the rows of each, `asked` the field read off them and `inner` whether a rank runs there
// (卖得最好) rather than all of them being asked (在哪些国家卖).
py::Str ends_on_two_figures_zh(const py::Str& text, const planner::Span& first,
                               const JoinedEnd& second, const py::Dict& group,
                               const py::Dict& asked, bool inner, std::size_t step,
                               const std::vector<py::Dict>& metrics, const py::Str& sorted);

}  // namespace kelvra::corvane
