// 可售库存占在途库存的比例, 销售额占销量多少: one figure over another, taken row by row. It is no
// share of the rows' sum, though 占 and 比例 are the words of a share.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "../text.h"

namespace kelvra::corvane {

struct FigureRatio {
  py::Str over, under;   // the metrics' labels
  py::Str written;       // 可售库存占在途库存, as the question writes it
  planner::Spans words;  // 占 or 是 between them, and what asks the ratio after them: 百分之几
};

// The opening of the note that tells the answer to divide one figure by the other: the filter
// stage widens no member's field to a whole where it stands.
inline constexpr std::string_view FIGURE_RATIO_ZH = "用户要求的是两个指标之比";

// Where the question writes one of the dataset's figures, 占, and another right after it, or the
// one, 是, and the other with a word that asks how much of it (是在途库存的百分之几): `labels` are
// the metrics' labels, `figures` the figure words read with the label each names.
std::optional<FigureRatio> figure_over_figure(
    const py::Str& normalized_question, const std::vector<py::Str>& labels,
    const std::vector<std::pair<planner::Span, py::Str>>& figures);

// What the answer must do, with the rows broken down by `dimensions` (their labels; none for the
// one total row).
py::Str figure_ratio_zh(const FigureRatio& ratio, const std::vector<py::Str>& dimensions);

}  // namespace kelvra::corvane
