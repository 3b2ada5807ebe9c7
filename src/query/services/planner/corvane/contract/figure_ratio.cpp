#include "figure_ratio.h"

#include <algorithm>

#include "labels.h"

namespace kelvra::corvane {

std::optional<FigureRatio> figure_over_figure(
    const py::Str& normalized_question, const std::vector<py::Str>& labels,
    const std::vector<std::pair<planner::Span, py::Str>>& figures) {
  const planner::Text text = normalized_question.code_points();
  std::vector<std::pair<planner::Span, py::Str>> named = figures;
  for (const py::Str& label : labels) {
    for (const planner::Span& span : label_spans(label, normalized_question))
      named.emplace_back(span, label);
  }
  const auto planned = [&](const py::Str& label) {
    return std::ranges::find(labels, label) != labels.end();
  };
  for (const auto& [before, over] : named) {
    if (!planned(over)) continue;
    // 可售库存占在途库存, 销售额 占了 销量: blanks and 了 aside.
    std::size_t at = before.end;
    while (at < text.size() && py::is_space(text[at])) ++at;
    if (at >= text.size() || text[at] != U'占') continue;
    ++at;
    while (at < text.size() && (py::is_space(text[at]) || text[at] == U'了')) ++at;
    for (const auto& [after, under] : named) {
      if (after.start == at && under != over && planned(under))
        return FigureRatio{over, under, normalized_question.slice(before.start, after.end)};
    }
  }
  return std::nullopt;
}

py::Str figure_ratio_zh(const FigureRatio& ratio, const std::vector<py::Str>& dimensions) {
  if (dimensions.empty()) {
    return py::format(
        "{}（{}）：查询结果不含该比例列，本次返回“{}”与“{}”的数值，须以“{}”除以“{}”作答，不是占所有行合计的"
        "比例，不得把数值本身当作比例汇报。",
        py::Str(FIGURE_RATIO_ZH), ratio.written, ratio.over, ratio.under, ratio.over, ratio.under);
  }
  return py::format(
      "{}（{}）：查询结果不含该比例列，本次按“{}”逐行返回“{}”与“{}”，须以每行的“{}”除以同一行的“{}”作答，"
      "不是各行占所有行合计的比例，不得把数值本身当作比例汇报。",
      py::Str(FIGURE_RATIO_ZH), ratio.written, py::Str("”“").join(dimensions), ratio.over,
      ratio.under, ratio.over, ratio.under);
}

}  // namespace kelvra::corvane
