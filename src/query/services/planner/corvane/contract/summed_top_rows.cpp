#include "summed_top_rows.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// The first rows of a rank: 前三, 前5名, 头十个, top 3, 排名前五.
constexpr py::Regex FIRST_ROWS_RE{
    "(?:前|头|(?<![a-z])top)\\s*+(?:[0-9]++|[一二两三四五六七八九十]++)(?![0-9])",
    py::Regex::IGNORE_CASE};
// A word of adding up after it: 一共卖了多少, 合计, 加起来, 总共, 总和, in total, combined.
constexpr py::Regex ADDED_UP_RE{
    "一共|总共|合计|共计|总计|加起来|加在一起|加一起|合起来|加总|总和|之和|(?<![a-z])(?:in\\s++total|combined|"
    "altogether|sum)(?![a-z])",
    py::Regex::IGNORE_CASE};

}  // namespace

py::Dict tell_sum_of_top_rows(py::Dict contract, const py::Str& question) {
  if (contract.get("status") != py::Str("planned")) return contract;
  const py::Dict execution = dict_at(contract, "execution_ref");
  const py::Dict query_template = dict_at(execution, "query_template");
  const py::Object limit = query_template.get("limit");
  if (!limit.is_int() || limit.to_int() < 2 || list_at(query_template, "orderBy").empty() ||
      list_at(query_template, "dimensions").empty())
    return contract;
  const auto first_rows = FIRST_ROWS_RE.search(question);
  if (!first_rows) return contract;
  const auto added_up = ADDED_UP_RE.search(question, first_rows->end());
  if (!added_up) return contract;
  py::List figures;
  for (const py::Object& metric : list_at(execution, "metrics")) {
    const py::Str label = text_of(metric.get("label_zh"));
    if (!label.empty()) figures.append(py::format("“{}”", label));
  }
  if (figures.empty()) return contract;
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List told = list_at(answer, "required_disclosures_zh");
  told.append(py::format(
      "用户要的是这些行加起来的合计（原文「{}」…「{}」）：查询结果只逐行列出排名所取的 {} 行，不含它们的合计，回答"
      "须照列这些行，再把所列各行的{}分别相加，给出合计并写明是所列各行之和（返回不足 {} 行时"
      "按实际返回的行相加）；有并列的行不在返回的行中时，须说明合计只含所列的行。",
      first_rows->text(), added_up->text(), limit, py::Str("、").join(figures), limit));
  answer.set("required_disclosures_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
