#include "rank_basis.h"

#include "../../common/figures.h"

namespace kelvra::corvane {
namespace {

// 按X来 / 按X算 / 以X为准 / 按X排, or 按X at the end of a clause (前三的ASIN 按销售额). The name is
// the shortest run before such an ending.
constexpr py::Regex BASIS_RE{
    "(?:按照|按|以|根据|依据)\\s*+(?P<name>[\u4e00-\u9fffA-Za-z0-9_()（）%\\.\\-]{1,20}?)\\s*+"
    "(?:来算|来排|来看|来定|来比|为准|为主|为依据|来|算|计|排名|排序|排|(?=[，,。;；!！?？\\s]|$))"};

// 卖得最好的部门，看销售额: after a break, 看 and one figure that ends the clause.
constexpr py::Regex LOOK_AT_RE{
    "(?<=[，,。;；\\s])看\\s*+(?P<name>[一-鿿A-Za-z0-9_()（）%\\.\\-]{1,20}?)\\s*+"
    "(?=[，,。;；!！?？]|$)"};
// sold the most by revenue, best selling by sales amount.
constexpr py::Regex BY_RE{"\\b(?:by|based on)\\s++(?P<name>[a-z][a-z ]{0,19}?)\\s*+(?=[,.;!?]|$)"};

}  // namespace

std::vector<RankBasis> rank_bases(const py::Str& normalized_question) {
  std::vector<RankBasis> bases;
  for (const py::Regex* form : {&BASIS_RE, &LOOK_AT_RE, &BY_RE}) {
    for (const py::Match& match : form->find_all(normalized_question)) {
      bases.push_back({{match.start(), match.end()}, match.text("name")});
    }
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

py::Str basis_over_rank_zh(const py::Str& written, const py::Str& ranked, const py::Str& basis) {
  return py::format(
      "原文的排名词紧跟“{}”，又说明了排名依据（{}）：两者不一致，本次按“{}”排名，“{}”随各行一并返回；按“{}”"
      "排出的名次可能不同，作答时须写明名次是按“{}”排的，并说明若要按“{}”排名可再提问。",
      ranked, written, basis, ranked, ranked, basis, ranked);
}

}  // namespace kelvra::corvane
