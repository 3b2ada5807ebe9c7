// Figures that staff ask of their buyers, listings, ads, fees, unsellable stock and targets and
// that no figure word names: 退款最多的 SKU, 评分最低的ASIN, 广告费最高的ASIN, FBA费用, 不可售库存,
// 目标完成率. Where no metric of the account holds them, the ask names them, beside the figures
// that the account has, rather than asking for a business or confirming the rest.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct LackingFigure {
  planner::Span span;
  py::Str name;  // as the question writes it
};

// Left to right, the longest word at each place (退款率 before 退款), without overlap, in the
// normalised question.
std::vector<LackingFigure> lacking_figures(planner::TextView question);

}  // namespace kelvra::corvane
