// Money asked of a stock level: 库存多少美元, 可售库存值多少钱, 在途货值多少美元, FBA库存价值. The
// account's stock rows count units; none holds what the stock is worth, so the units are never
// answered as that sum: the ask says so and offers the units. So is a stock level bounded by
// money (在途超过1000元, 可售库存5万元以上): no row holds the money to hold it to.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct StockMoney {
  planner::Span span;  // the stock word and the money asked of it, in the normalised question
  py::Str money;       // the money as the question writes it (多少美元)
  bool bound = false;  // a bound on the stock by an amount of money (在途超过1000元)
};

// The first such ask of the normalised question.
std::optional<StockMoney> stock_money(const py::Str& question);

// The bound at `bound` of the normalised question, read on a stock level, where it counts money:
// the second bound of 可售库存超过100且低于500元, the range of 在100到500元之间.
std::optional<StockMoney> stock_bound_in_money(const py::Str& question, const planner::Span& bound);

// The ask, naming the account's stock levels (可售库存, 在途库存).
py::Str stock_money_zh(const StockMoney& ask, const std::vector<py::Str>& stock_levels);

}  // namespace kelvra::corvane
