/*
 * Matches a field word to the enumerated fields the account holds, and puts a field's enumerated
 * members into words. The Stage methods fetch the enumeration; the free functions only count and
 * format the list they are given. One length test decides both how a list is worded and whether it
 * is reported as short.
 */
#include "visible_members.h"

#include "../contract/field_words.h"
#include "lookup.h"
#include "outcomes.h"
#include "resolution.h"
#include "stage.h"

namespace kelvra::corvane {

NamedComponents components_named_by(const planner::Text& word, const py::Object& adapter) {
  std::vector<const ComponentSpec*> held;
  std::vector<planner::Text> labels;
  for (const ComponentSpec& spec : enum_component_specs()) {
    if (!lookup_component_anywhere(spec.field_name, adapter)) continue;
    held.push_back(&spec);
    // Pushed in step with `held`, because the positions in `named.at` index both.
    labels.push_back(normalize_component_value(spec.label_zh).code_points());
  }
  const NamedLabels named = labels_named_by(word, labels);
  NamedComponents components;
  for (const std::size_t at : named.at) components.specs.push_back(held[at]);
  components.stood_in = named.stood_in;
  components.asin_too = named.asin_too;
  return components;
}

bool may_be_cut(const py::List& members) {
  // A list of exactly the limit counts as cut: its length cannot tell a full list from a stopped
  // one.
  return members.size() >= static_cast<std::size_t>(COMPONENT_ENUM_LIMIT);
}

py::Str members_zh(const py::List& members, std::size_t shown) {
  std::vector<py::Str> names;
  for (const py::Object& member : members.head(shown)) names.push_back(member.str());
  py::Str text = quoted_list(names);
  if (members.size() > names.size()) text += "等";
  return text;
}

py::Str visible_members_zh(const py::Str& label, const py::List& members, std::size_t shown) {
  const bool cut = may_be_cut(members);
  // Counts the whole list, not the names shown: 45 members with `shown` at 30 give 45 个, 30 names
  // and 等.
  return py::format("当前账号可见的{}{} {} 个：{}", label, cut ? "至少" : "共", members.size(),
                    members_zh(members, shown)) +
         (cut ? py::Str(LIST_MAY_BE_CUT_ZH) : py::Str());
}

std::optional<VisibleMembers> Stage::visible_members(const ComponentSpec& spec) {
  const auto enumeration = enumerate_anywhere(spec);
  if (!enumeration) return std::nullopt;
  const py::Str label(spec.label_zh);
  VisibleMembers members{enumeration->values, {}};
  // Only the first reason that holds is kept, and the returned names stay beside it.
  if (!enumeration->errors.empty()) {
    members.short_of = label + "的授权枚举调用失败（" + enumeration->errors.front() + "）";
  } else if (!auto_enum) {
    members.short_of = label + "的授权枚举未读取";
  } else if (may_be_cut(members.names)) {
    members.short_of = py::format("当前账号可见的{}至少 {} 个，已达单次枚举上限，可能不全", label,
                                  members.names.size());
  }
  return members;
}

py::Str Stage::visible_zh(const ComponentSpec& spec) {
  const auto members = visible_members(spec);
  // Empty both without an enumeration and with an empty one; visible_members tells them apart.
  if (!members || members->names.empty()) return py::Str();
  return visible_members_zh(spec.label_zh, members->names);
}

}  // namespace kelvra::corvane
