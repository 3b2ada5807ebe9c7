#include "unit_labels.h"

#include <algorithm>
#include <string_view>

#include "text.h"

namespace kelvra::planner {
namespace {

constexpr std::u32string_view MONEY_MARKS[] = {U"额", U"金", U"费", U"花费", U"成本", U"价", U"钱"};

// The words of a label that make its figure a number of things: 销量, 退货数量, 订单量, 可售库存.
constexpr std::u32string_view COUNT_MARKS[] = {U"销量",   U"件数",   U"数量",  U"订单数",
                                               U"订单量", U"单量",   U"库存",  U"次数",
                                               U"访客数", U"浏览量", U"点击量"};

template <std::size_t N>
bool holds_any(const py::Str& label, const std::u32string_view (&marks)[N]) {
  const Text text = label.code_points();
  return std::ranges::any_of(
      marks, [&](std::u32string_view mark) { return TextView(text).find(mark) != TextView::npos; });
}

}  // namespace

bool is_money(const py::Str& label) { return holds_any(label, MONEY_MARKS); }

bool counts_things(const py::Str& label) {
  return !is_money(label) && holds_any(label, COUNT_MARKS);
}

}  // namespace kelvra::planner
