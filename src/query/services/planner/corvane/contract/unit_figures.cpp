#include "unit_figures.h"

#include <algorithm>

#include "../text.h"
#include "extension/algorithm.h"
#include "figure_sums.h"
#include "labels.h"

namespace kelvra::corvane {
namespace {

// The words of a label that make its figure a number of things: 销量, 退货数量, 订单量, 可售库存.
constexpr std::u32string_view COUNT_MARKS[] = {U"销量",   U"件数",   U"数量",  U"订单数",
                                               U"订单量", U"单量",   U"库存",  U"次数",
                                               U"访客数", U"浏览量", U"点击量"};

bool counts_things(const py::Dict& metric) {
  const py::Str label = label_of(metric);
  const planner::Text text = label.code_points();
  return !is_money(label) && std::ranges::any_of(COUNT_MARKS, [&](std::u32string_view mark) {
    return planner::TextView(text).find(mark) != planner::TextView::npos;
  });
}

}  // namespace

std::optional<py::Str> counts_carry_no_currency_zh(const std::vector<py::Dict>& metrics) {
  if (metrics.empty() || !std::ranges::all_of(metrics, counts_things)) return std::nullopt;
  std::vector<py::Str> labels;
  for (const py::Dict& metric : metrics)
    append_unique(labels, py::format("“{}”", label_of(metric)));
  return py::format(
      "本次所查的{}是数量，不是金额，没有币种：执行结果中声明的币种只适用于金额，作答时不得给这些数值标注"
      "币种。",
      py::Str("、").join(labels));
}

}  // namespace kelvra::corvane
