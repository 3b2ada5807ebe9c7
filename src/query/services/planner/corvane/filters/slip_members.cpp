/*
 * Matches words that were corrected by their sound against the names the account holds, and words
 * the messages about them. One function returns the slips that hit an enumerated value, and
 * another turns such a hit into a sentence for the answer. The third works without those hits: it
 * takes the typos directly and rewrites the clarification messages of a contract that is not
 * planned.
 */
#include "slip_members.h"

#include "../text.h"
#include "components.h"
#include "lookup.h"
#include "resolution.h"

namespace kelvra::corvane {

std::vector<SlipMember> members_typed_like_slips(const planner::QuestionText& question,
                                                 const py::Object& adapter,
                                                 const py::Object& enum_fn, bool auto_enum) {
  std::vector<SlipMember> slips;
  for (const planner::Typo& typo : question.typos) {
    if (!typo.by_sound) continue;
    const py::Str read_as = typo.read_as.empty() ? planner::to_str(typo.meant) : typo.read_as;
    slips.push_back({normalize_component_value(typo.written).code_points(), typo.written, read_as});
  }
  // With no slips, or where enumeration is not allowed, it ends before a field is looked up or
  // listed.
  if (slips.empty() || !auto_enum) return {};
  std::vector<SlipMember> found;
  for (const ComponentSpec& spec : enum_component_specs()) {
    // Codes (ASINs, SKUs) and countries sound like no time or rank word.
    if (spec.value_pattern != nullptr || spec.marketplace) continue;
    const py::Str field(spec.field_name);
    const auto component = lookup_component_anywhere(field, adapter);
    if (!component) continue;
    const py::List values =
        auto_enum_component_values(enum_fn, component->get("component_table_id"), field, nullptr);
    for (SlipMember& slip : slips) {
      // A filled member marks a slip as settled, so the first field in spec order that matches
      // wins and later fields cannot overwrite it.
      if (!slip.member.empty()) continue;
      for (const py::Object& value : values) {
        // Both sides are normalised the same way. The dash in the prefix test below keeps 上粥铺-美国
        // from counting as a channel of 上粥.
        const planner::Text member = normalize_component_value(value.str()).code_points();
        if (member == slip.word) {
          slip.label = py::Str(spec.label_zh);
          slip.member = value.str();
        } else if (spec.shops && planner::TextView(member).starts_with(slip.word + U"-")) {
          // 上粥 of the channels 上粥-美国 and 上粥-日本: their shop.
          slip.label = py::Str("店铺");
          slip.member = slip.written;
        }
        if (!slip.member.empty()) break;
      }
    }
  }
  // Slips that matched nothing drop out; the others keep the order of the question's typos.
  for (SlipMember& slip : slips) {
    if (!slip.member.empty()) found.push_back(std::move(slip));
  }
  return found;
}

py::Str slip_member_zh(const SlipMember& member) {
  return py::format(
      "原文「{}」与当前账号的{}“{}”同名：本次按该{}理解，不按「{}」理解；如指「{}」，请在问题中写明。",
      member.written, member.label, member.member, member.label, member.read_as, member.read_as);
}

// A planned contract, or one without a list of clarification messages, comes back as it was.
py::Dict quote_slips_in_asks(py::Dict contract, const planner::QuestionText& question) {
  if (contract.get("status") == py::Str("planned")) return contract;
  const auto found = contract.get("model_view").try_as<py::Dict>();
  if (!found) return contract;
  py::Dict view = *found;
  const auto messages = view.get("clarification_messages_zh").try_as<py::List>();
  if (!messages) return contract;
  py::List quoted;
  for (const py::Object& message : *messages) {
    py::Str text = text_of(message);
    for (const planner::Typo& typo : question.typos) {
      if (!typo.by_sound || typo.meant.empty()) continue;
      const py::Str read = typo.read_as.empty() ? planner::to_str(typo.meant) : typo.read_as;
      // The quotation marks are part of the search, so 三部 inside a longer quoted name stays. With
      // 三布 typed, “三部” becomes “三布”（按“三部”理解）.
      const py::Str as_read = py::Str("“") + read + "”";
      if (read == typo.written || !text.contains(as_read)) continue;
      text = text.replace(as_read, py::Str("“") + typo.written + "”（按“" + read + "”理解）");
    }
    quoted.append(text);
  }
  view.set("clarification_messages_zh", quoted);
  return contract;
}

}  // namespace kelvra::corvane
