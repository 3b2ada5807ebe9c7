// The figure that a question says its rank is taken by, wherever the rank stands: 按销售额来,
// 按销量算, 以销售额为准, 根据销量排, 卖得最好的部门，看销售额, sold the most by revenue. It
// decides over a word that may rank by either figure (卖得最多, 业绩最好), so that word names no
// figure of its own there.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct RankBasis {
  planner::Span phrase;  // 按销售额来, whole
  py::Str name;          // 销售额, as written and normalised
};

// The bases that the normalised question names, left to right.
std::vector<RankBasis> rank_bases(const py::Str& normalized_question);

// The one label among `labels` (normalised) that the bases of the question name, by the label or
// by another name of its figure (营业额 for 销售额), or none where they name none or two.
std::optional<planner::Text> basis_label(const std::vector<RankBasis>& bases,
                                         const std::vector<planner::Text>& labels);

// What the answer must say where the rank stands on `ranked` (销售额前3) and the basis `written`
// (按销量来) names `basis`: the rows are ranked by the basis, whose places may differ.
py::Str basis_over_rank_zh(const py::Str& written, const py::Str& ranked, const py::Str& basis);

}  // namespace kelvra::corvane
