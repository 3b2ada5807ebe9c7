/*
 * Passes the contract through a row of guards, each handing it back with no note added, and
 * appends at most one disclosure. What is left is a planned rank with no integer limit, rows by
 * some field, and another clause found beside the rank. That clause picks the wording: the figures
 * of each row are to be listed, or the rows added up into a total.
 */
#include "whole_beside_steps.h"

#include "../text.h"
#include "ranks.h"
#include "summed_top_rows.h"
#include "total_beside_rank.h"

namespace kelvra::corvane {

py::Dict tell_whole_beside_uncut_rank(py::Dict contract, const py::Str& question) {
  if (contract.get("status") != py::Str("planned")) return contract;
  const py::Dict execution = dict_at(contract, "execution_ref");
  const py::Dict query_template = dict_at(execution, "query_template");
  // A rank cut to its first rows tells the whole where its limit is set.
  if (query_template.get("limit").is_int() || list_at(query_template, "dimensions").empty())
    return contract;
  const py::Str text = normalize(question);
  if (read_ranks(text).spans.empty()) return contract;
  std::vector<py::Str> labels;
  // Labels are normalised as the question was, so that both are in one form for the search.
  for (const py::Object& dimension : list_at(execution, "dimensions"))
    labels.push_back(normalize(text_of(dimension.get("label_zh"))));
  const auto total = asked_before_rank(text, labels);
  if (!total) return contract;
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List told = list_at(answer, "required_disclosures_zh");
  // A note that already quotes the clause in 「」 covers it; both notes below do so, and no second
  // one is added.
  for (const py::Object& note : told) {
    if (text_of(note).contains(py::format("「{}」", total->clause))) return contract;
  }
  const py::Str figures = quoted_figures(execution);
  if (figures.empty()) return contract;
  if (total->rows) {
    told.append(py::format(
        "原文「{}」问的是每一行的数值，另一问是排名：本次返回完整结果集（未截断），回答须列出全部行的{}，名次另按上文所述"
        "取，不得只列所取名次的行。",
        total->clause, figures));
  } else {
    told.append(py::format(
        "原文「{}」问的是全部行的合计，另一问是排名：本次返回完整结果集（未截断），结果中没有这一合计，回答须把全部行的{}"
        "分别相加，以这一合计作答（只含当前账号可见的行），名次另按上文所述取，不得把所取名次的行的数值当作合计汇报。",
        total->clause, figures));
  }
  answer.set("required_disclosures_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
