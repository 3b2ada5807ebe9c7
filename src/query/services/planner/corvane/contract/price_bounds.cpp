#include "price_bounds.h"

#include "../text.h"
#include "ratios.h"

namespace kelvra::corvane {
namespace {

// What may stand between the price and its bound: 均价都超过200, 单价是低于50的.
constexpr std::size_t PRICE_LEAD = 3;

}  // namespace

std::optional<py::Str> price_bound_zh(const Question& question,
                                      const std::vector<Condition>& conditions,
                                      const std::vector<py::Dict>& dimensions) {
  if (conditions.size() != 1 || !conditions.front().on_a_number || dimensions.empty())
    return std::nullopt;
  const planner::Span bound = conditions.front().span;
  const planner::FigureHit* price = nullptr;
  for (const planner::FigureHit& hit : question.figures) {
    if (hit.span.start >= bound.start) break;
    // The figure nearest before the bound is the one it is on.
    price = is_price_word(*hit.figure) && bound.start - hit.span.end <= PRICE_LEAD ? &hit : nullptr;
  }
  if (!price) return std::nullopt;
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
