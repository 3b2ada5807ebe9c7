#include "price_bounds.h"

#include <algorithm>
#include <string_view>

#include "../text.h"
#include "ratios.h"

namespace kelvra::corvane {
namespace {

// What may stand between the price and its bound: 均价都超过200, 单价是低于50的. Another
// figure may not: 均价和销量超过200 bounds the units, a label that no figure word holds.
constexpr std::size_t PRICE_LEAD = 3;
constexpr std::u32string_view PRICE_GAP = U"都是的为也 ";

bool only_gap(planner::TextView text) {
  return std::ranges::all_of(text, [](char32_t c) { return PRICE_GAP.find(c) != PRICE_GAP.npos; });
}

}  // namespace

std::optional<py::Str> price_bound_zh(const Question& question,
                                      const std::vector<Condition>& conditions,
                                      const std::vector<py::Dict>& dimensions) {
  if (conditions.size() != 1 || !conditions.front().on_a_number || dimensions.empty())
    return std::nullopt;
  const planner::Span bound = conditions.front().span;
  // The figure nearest before the bound is the one it is on: 均价和销量超过200 bounds the units.
  const planner::FigureHit* nearest = nullptr;
  for (const planner::FigureHit& hit : question.figures) {
    if (hit.span.end <= bound.start && (!nearest || hit.span.end > nearest->span.end))
      nearest = &hit;
  }
  if (!nearest || !is_price_word(*nearest->figure) ||
      bound.start - nearest->span.end > PRICE_LEAD ||
      !only_gap(planner::TextView{question.text.code_points()}.substr(
          nearest->span.end, bound.start - nearest->span.end)))
    return std::nullopt;
  const planner::FigureHit* price = nearest;
  const py::Str written = question.text.slice(price->span.start, price->span.end);
  const py::Str rows = text_of(dimensions.front().get("verbose_name"));
  return py::format(
      "用户要求的是满足条件的行（“{}”{}）：“{}”是每行的销售额除以销量，查询模板无法按它筛选，本次按“{}”逐行"
      "返回两个指标，回答须先逐行算出“{}”，只取满足该条件的行（问个数时数这些行；销量为 0 的行没有“{}”，不算满"
      "足），不得把全部行当作满足条件的结果汇报。",
      written, question.text.slice(bound.start, bound.end).strip(), written,
      rows.empty() ? label_of(dimensions.front()) : rows, written, written);
}

}  // namespace kelvra::corvane
