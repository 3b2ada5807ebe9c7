/*
 * Turns a share that can be read two ways into a question: it takes the words kept under
 * OPEN_SHARE, finds the one filtered member and the first labelled row field, and hands both
 * readings to ask_for_rows.
 */
#include "open_shares.h"

#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "wholes.h"

namespace kelvra::corvane {

void ask_which_share(py::Dict contract, py::Dict execution, const py::Object& pending) {
  const auto ask = pending.try_as<py::Dict>();
  if (!ask || !ask->get(OPEN_SHARE).truthy()) return;
  const py::Str share = text_of(ask->get(OPEN_SHARE));
  std::vector<py::Str> rows;
  for (const py::Object& dimension : list_at(execution, "dimensions"))
    rows.push_back(text_of(dimension.get("field_name")));
  // The member is of a field the rows are not broken down by: 日本 beside the channels.
  py::Object members;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    // Refused members and members of a row field cannot be the share's subject, so 日本 counts
    // beside rows by 渠道 but not beside rows by 国家.
    if (!record.is<py::Dict>() || leaves_out(record) ||
        contains(rows, text_of(record.get("field_name"))))
      continue;
    if (members.truthy()) return;  // members of two fields: neither reading is the one to name
    members = record.get("resolved_value");
  }
  py::Str label;
  // The first label that is not empty wins, so rows by several fields are named by one; with none,
  // the text falls back to 各行.
  for (const py::Object& dimension : list_at(execution, "dimensions")) {
    if (label.empty()) label = text_of(dimension.get("label_zh"));
  }
  const py::Str member = members.truthy() ? members_text(members) : py::Str("所点名的成员");
  const py::Str each = label.empty() ? py::Str("各行") : py::format("各“{}”", label);
  const py::Str message = py::format(
      "用户要求了占比（{}），原文点名了{}，又按{}拆分，有两种读法：可能是{}占全部的比例，也可能是{}之内"
      "{}所占的比例，请说明是哪一种。",
      share, member, each, member, member, each);
  const py::Str confirmation =
      py::format("确认是看{}占全部的比例，还是{}之内{}所占的比例", member, member, each);
  ask_for_rows(contract, execution, message, confirmation);
}

}  // namespace kelvra::corvane
