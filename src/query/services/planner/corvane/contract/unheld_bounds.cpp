#include "unheld_bounds.h"

#include "longest_word.h"

namespace kelvra::corvane {
namespace {

// The comparison words before such a bound, and the bounds, longest first where one holds another.
constexpr std::u32string_view COMPARISONS[] = {
    U"低于", U"高于", U"小于", U"大于",   U"少于",   U"多于", U"超过", U"超出",
    U"不到", U"不足", U"不够", U"未达到", U"没达到", U"达到", U"跌破", U"低过",
    U"高过", U"在",   U"到",   U"比",     U"不如",   U"超",
};
// A target or a forecast is a bound that no dataset holds either: 比预期高吗, 超预算了吗, 不如计划.
constexpr std::u32string_view BOUNDS[] = {
    U"安全库存量", U"安全库存", U"安全水位", U"安全线", U"安全值",   U"警戒线", U"警戒值",
    U"预警线",     U"预警值",   U"补货点",   U"补货线", U"再订货点", U"目标值", U"目标",
    U"预期",       U"预计",     U"预测值",   U"预测",   U"预估值",   U"预估",   U"预算",
    U"计划值",     U"计划",     U"指标值",   U"指标",   U"KPI",      U"kpi",
};
// 到 and 在 bound only with what closes them: 在安全线以下, 到目标了.
constexpr std::u32string_view LOOSE_COMPARISONS = U"在到";
constexpr std::u32string_view CLOSES_A_LOOSE_ONE[] = {U"以下", U"以上", U"之下", U"之上",
                                                      U"下面", U"上面", U"了"};

}  // namespace

std::optional<UnheldBound> unheld_bound(const py::Str& question) {
  const planner::Text text = question.code_points();
  const planner::TextView view(text);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::u32string_view comparison = longest_word_at(COMPARISONS, view, at);
    if (comparison.empty()) continue;
    const std::size_t from = at + comparison.size();
    const std::u32string_view bound = longest_word_at(BOUNDS, view, from);
    if (bound.empty()) continue;
    std::size_t end = from + bound.size();
    if (comparison.size() == 1 &&
        LOOSE_COMPARISONS.find(comparison.front()) != std::u32string_view::npos) {
      const std::u32string_view closing = longest_word_at(CLOSES_A_LOOSE_ONE, view, end);
      if (closing.empty()) continue;
      end += closing.size();
    }
    return UnheldBound{{at, end}, question.slice(from, from + bound.size())};
  }
  return std::nullopt;
}

py::Str unheld_bound_zh(const UnheldBound& bound) {
  return py::format(
      "原文以「{}」为界，但当前账号的数据集没有「{}」这一数值，无法与之比较：请给出具体的数值（例如“低于100”）"
      "后重新提问。",
      bound.bound, bound.bound);
}

}  // namespace kelvra::corvane
