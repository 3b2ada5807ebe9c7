/*
 * Decides whether a total-only query whose grain is still open can run as a ranking or must stop
 * for the user. A pending ask is first offered to the two rankings, and either one that succeeds
 * ends the matter. Otherwise its message, reworded where a rank meets one named member, goes into
 * the contract's model view and the template is withdrawn. The whole is read from that template,
 * so this has to happen before the withdrawal.
 */
#include "wholes.h"

#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "ranked_rest.h"
#include "whole_rows.h"

namespace kelvra::corvane {

void ask_for_pending_rows(py::Dict contract, py::Dict execution, const py::Str& query,
                          const py::Object& pending) {
  // An ask without a message, or an execution whose template is already withdrawn, leaves the
  // contract as it is.
  const auto ask = pending.try_as<py::Dict>();
  const auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!ask || !ask->get("message").truthy() || !query_template ||
      !only_the_total(execution, *query_template))
    return;
  // 销售额前三，九部不算: the rank runs over the departments left.
  if (!ask->get("share").truthy() && rank_the_members_left(contract, execution, query)) return;
  // 星禾上月销量前三: the rank runs over the channels that the shop's name stands for.
  if (!ask->get("share").truthy() && !ask->get("rank").truthy() &&
      rank_the_members_named(contract, execution, query))
    return;
  py::Object message = ask->get("message");
  py::Object confirmation = ask->get("confirmation");
  // 日本站销量排名: 日本's place among the countries, or a rank inside 日本.
  const std::optional<Whole> whole = whole_of(execution, *query_template, query);
  // The rewording speaks of one member's place, so a list of members keeps the pending message.
  if (ask->get("rank").truthy() && whole && !whole->members.is<py::List>()) {
    const py::Str member = members_text(whole->members);
    std::vector<py::Str> inside;
    // With fields 国家、部门 and the label 国家, only 部门 is left to rank inside the member; with none
    // left the text says 其他维度.
    for (const py::Str& field : text_of(ask->get("fields")).split(py::Str("、"))) {
      if (!field.empty() && field != whole->label) inside.push_back(field);
    }
    const py::Str others = inside.empty()
                               ? py::Str("其他维度")
                               : py::format("哪个维度（{}）", py::Str("、").join(inside));
    message = py::format(
        "用户要求了排名（{}），原文点名了{}，但没有说明要排的是哪些行：可能是{}在全部“{}”中的名次，也可能"
        "是{}之内按{}排名，请说明是哪一种。",
        ask->get("rank"), member, member, whole->label, member, others);
    confirmation = py::format("确认是看{}在全部“{}”中的名次，还是在{}之内按{}排名", member,
                              whole->label, member, others);
  }
  ask_for_rows(contract, execution, message, confirmation);
}

void ask_for_rows(py::Dict contract, py::Dict execution, const py::Object& message,
                  const py::Object& confirmation) {
  contract.set("status", "clarify_required");
  py::Dict view = contract.at("model_view").as<py::Dict>();
  // Reasons and messages are appended, so those of earlier asks stay; only the status and the next
  // action are overwritten.
  view.set_default("clarification_reason_codes", py::List()).as<py::List>().append("grain");
  view.set_default("clarification_messages_zh", py::List()).as<py::List>().append(message);
  view.set_default("pending_confirmations_zh", py::List()).as<py::List>().append(confirmation);
  view.set("next_action", "ask_user_for_query_scope_confirmation");
  // Nothing runs, so the note on the one total row goes.
  drop_the_one_total_note(contract);
  execution.pop("query_template");
  execution.pop("query_template_fill_rules_zh");
}
}  // namespace kelvra::corvane
