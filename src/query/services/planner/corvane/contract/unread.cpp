#include "unread.h"

#include "../text.h"
#include "clarification.h"

namespace kelvra::corvane {

py::Dict ask_about_unread_passages(py::Dict contract, const planner::Ledger& ledger) {
  if (contract.get("status") != py::Str("planned")) return contract;
  std::vector<py::Str> quoted;
  for (const planner::Passage& passage : ledger.unread()) {
    if (passage.meaningful) quoted.push_back(py::Str("“") + passage.text + "”");
  }
  if (quoted.empty()) return contract;
  contract.set("status", "clarify_required");
  py::Dict model_view = contract.at("model_view").as<py::Dict>();
  const py::Str code = "unread_passage";
  model_view.at("clarification_reason_codes").as<py::List>().append(code);
  model_view.at("clarification_messages_zh")
      .as<py::List>()
      .append(clarification_message(code, py::Dict(), py::Dict()));
  model_view.set_default("pending_confirmations_zh", py::List())
      .as<py::List>()
      .append(py::Str("未能识别原文中的") + py::Str("、").join(quoted) +
              "：确认去掉这部分后查询，或换一种说法重新提问");
  model_view.set("next_action", "ask_user_for_query_scope_confirmation");
  py::Dict execution = dict_at(contract, "execution_ref");
  execution.pop("query_template");
  execution.pop("query_template_fill_rules_zh");
  return contract;
}

}  // namespace kelvra::corvane
