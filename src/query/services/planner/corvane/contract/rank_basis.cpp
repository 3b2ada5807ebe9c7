#include "rank_basis.h"

#include "../../common/figures.h"

namespace kelvra::corvane {
namespace {

// 按X来 / 按X算 / 以X为准 / 按X排, or 按X at the end of a clause (前三的ASIN 按销售额). The name is
// the shortest run before such an ending.
constexpr py::Regex BASIS_RE{
    "(?:按照|按|以|根据|依据)\\s*+(?P<name>[\u4e00-\u9fffA-Za-z0-9_()（）%\\.\\-]{1,20}?)\\s*+"
    "(?:来算|来排|来看|来定|来比|为准|为主|为依据|来|算|计|排名|排序|排|(?=[，,。;；!！?？\\s]|$))"};

}  // namespace

std::vector<RankBasis> rank_bases(const py::Str& normalized_question) {
  std::vector<RankBasis> bases;
  for (const py::Match& match : BASIS_RE.find_all(normalized_question)) {
    bases.push_back({{match.start(), match.end()}, match.text("name")});
  }
  return bases;
}

std::optional<planner::Text> basis_label(const std::vector<RankBasis>& bases,
                                         const std::vector<planner::Text>& labels) {
  std::optional<planner::Text> found;
  for (const RankBasis& basis : bases) {
    const planner::Text name = basis.name.code_points();
    for (const planner::Text& label : labels) {
      if (label.empty() || !planner::holds_figure_named(label, name)) continue;
      if (found && *found != label) return std::nullopt;
      found = label;
    }
  }
  return found;
}

}  // namespace kelvra::corvane
