/*
 * Where a question holds several listed members of one field to a bound but the plan returns only
 * their total, this splits the plan into a row per member and rewords the disclosure about the
 * bound to match. The early returns all come before break_down_by, so a question that does not
 * qualify keeps its plan and its disclosures together.
 */
#include "wholes.h"

#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "whole_rows.h"

namespace kelvra::corvane {
void hold_the_bound_to_each_member(py::Dict contract, py::Dict execution, const py::Str& query) {
  const auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || !only_the_total(execution, *query_template)) return;
  // 九部和二部合计过万了吗 asks of their sum, which the one row is.
  if (asks_their_sum(query)) return;
  py::List disclosures = list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh");
  // The opening words TOTAL_BOUND_ZH are the only sign here that a bound was set against the
  // total; without such a disclosure there is nothing to split.
  const auto bound = std::ranges::find_if(disclosures, [](const py::Object& text) {
    return text_of(text).starts_with(py::Str(TOTAL_BOUND_ZH));
  });
  if (bound == disclosures.end()) return;
  // 九部和二部都过万了吗: each member is held to the bound, which their sum would hide.
  std::optional<Whole> several;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record || leaves_out(entry)) continue;
    const py::Object members = record->get("resolved_value");
    // A filter of one member does not count as a second field: 国家 of 美国 and 日本 beside 部门 of 九部
    // still breaks down by 国家.
    if (!members.is<py::List>() || members.as<py::List>().size() < 2) continue;
    if (several) return;  // members of two fields: no one breakdown holds them apart
    several = Whole{text_of(record->get("field_name")), text_of(record->get("label_zh")), members};
  }
  if (!several) return;
  break_down_by(contract, execution, *query_template, *several);
  const py::Str members = members_text(several->members);
  py::List told;
  for (const py::Object& text : disclosures) {
    if (!text_of(text).starts_with(py::Str(TOTAL_BOUND_ZH))) {
      told.append(text);
      continue;
    }
    // Only the three phrases change, each found by its exact constant, so the rest of the
    // disclosure, the bound included, stays as worded.
    told.append(text_of(text)
                    .replace(py::Str(ONE_ROW_ZH),
                             py::format("本次按“{}”逐行返回{}各自的数值", several->label, members))
                    .replace(py::Str(THAT_VALUE_ZH), py::Str("以每个成员的数值分别与条件比较"))
                    .replace(py::Str(NO_JUDGEMENT_ZH),
                             py::Str("不得以这些成员的合计作比较，也不得只报数值而不作判断")));
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", told);
}
}  // namespace kelvra::corvane
