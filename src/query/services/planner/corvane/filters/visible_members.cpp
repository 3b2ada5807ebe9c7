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
    labels.push_back(normalize_component_value(spec.label_zh).code_points());
  }
  const NamedLabels named = labels_named_by(word, labels);
  NamedComponents components;
  for (const std::size_t at : named.at) components.specs.push_back(held[at]);
  components.stood_in = named.stood_in;
  components.asin_too = named.asin_too;
  return components;
}

py::Str members_zh(const py::List& members) {
  std::vector<py::Str> shown;
  for (const py::Object& member : members.head(MEMBERS_SHOWN)) shown.push_back(member.str());
  py::Str text = quoted_list(shown);
  if (members.size() > shown.size()) text += "等";
  return text;
}

py::Str visible_members_zh(const py::Str& label, const py::List& members) {
  const bool whole = members.size() < std::size_t(COMPONENT_ENUM_LIMIT);
  return py::format("当前账号可见的{}{} {} 个：{}", label, whole ? "共" : "至少", members.size(),
                    members_zh(members)) +
         (whole ? py::Str() : py::Str("（已达单次枚举上限，可能不全）"));
}

py::Str Stage::visible_zh(const ComponentSpec& spec) {
  const auto enumeration = enumerate_anywhere(spec);
  if (!enumeration || enumeration->values.empty()) return py::Str();
  return visible_members_zh(spec.label_zh, enumeration->values);
}

}  // namespace kelvra::corvane
