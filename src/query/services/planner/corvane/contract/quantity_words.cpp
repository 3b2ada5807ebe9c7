#include "condition.h"

namespace kelvra::corvane {
namespace {

// Domain words that a number can bound, as the intent rules spell them.
constexpr const char* QUANTITY_WORDS[] = {
    "库存",   "在库",    "销量", "销售",      "订单",  "出单",    "成交",    "营收", "业绩",
    "流量",   "访客",    "点击", "曝光",      "浏览",  "退款",    "退货",    "费用", "sales",
    "orders", "revenue", "gmv",  "inventory", "stock", "traffic", "sessions"};

}  // namespace

planner::Spans quantity_word_spans(const py::Str& normalized_query) {
  const planner::Text question = normalized_query.code_points();
  planner::Spans spans;
  for (const char* word : QUANTITY_WORDS) {
    extend(spans, planner::term_spans(py::Str(word).code_points(), question));
  }
  return spans;
}

}  // namespace kelvra::corvane
