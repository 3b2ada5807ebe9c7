/*
 * Replaces the filter on one part with a breakdown by its field, so that the rows' sum answers the
 * first question and the part's own row the follow-up. The checks run while the filters to keep
 * are gathered in a separate list, so a false return leaves the plan unchanged.
 */
#include "parts.h"

#include "../text.h"
#include "outcomes.h"
#include "whole_rows.h"

namespace kelvra::corvane {

bool answer_the_part_from_rows(py::Dict contract, py::Dict execution, const py::Str& field,
                               const py::Str& label, const py::Str& part, const py::Str& pointing,
                               const py::Str& whole) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || !only_the_total(execution, *query_template) ||
      query_template->get("orderBy").truthy())
    return false;
  py::List kept;
  std::size_t filtered = 0;
  for (const py::Object& filter : list_at(*query_template, "filters")) {
    if (text_of(filter.get("field")) != field) {
      kept.append(filter);
      continue;
    }
    // One member, compared for equality: a list or a bound is no one part.
    const py::Object value = filter.get("value");
    if (!value.is<py::Str>() || filter.get("operator") != py::Str("=")) return false;
    ++filtered;
  }
  // Zero means the plan is not kept to the part at all, and two equality filters on one field name
  // no single part.
  if (filtered != 1) return false;
  // 九部上周每天销量 其中美国多少: each day's total is the sum of that day's rows.
  const bool by_date = !list_at(*query_template, "dimensions").empty();
  query_template->set("filters", kept);
  query_template->set("limit", py::None);
  const Whole rows{field, label, py::Str(part), py::Str()};
  // by_date is read before this adds the part's field to the breakdown; read later, it could no
  // longer tell a daily plan from a plain total.
  break_down_by(contract, execution, *query_template, rows);
  tell_rows_read(contract, rows,
                 py::format("{0}不作筛选：返回{1}内全部“{0}”的行，“{2}”是后一句点名的行。", label,
                            whole, part));
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List disclosures = drop_the_one_total_note(contract);
  disclosures.append(py::format(
      "原文「{0}」之前问的是{1}的合计，之后又点名了“{2}”：本次仍只查{1}，不按{3}筛选，逐行返回{1}内各“{3}”的"
      "数值：前一问须{4}作答，后一问取“{2}”所在的行；结果中没有其行时，须说明它不在本次结果中，不得据此把它记为 "
      "0。",
      pointing, whole, part, label,
      by_date ? py::Str("把同一日期的各行相加") : py::Str("以所有行的合计")));
  answer.set("required_disclosures_zh", disclosures);
  return true;
}

}  // namespace kelvra::corvane
