/*
 * Turns a dataset's guidance record into the lists a contract carries about filters. One path
 * picks the components that can list a field's values. The other flattens each default filter into
 * a plain record and then words such records in Chinese, so the keys written by the first step
 * must match those read by the second.
 */
#include "filters.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

struct OperatorWord {
  const char* op;
  const char* text_zh;
};

constexpr OperatorWord FILTER_OPERATOR_ZH[] = {
    {"equals", "等于"}, {"notEquals", "不等于"}, {"gt", "大于"},      {"gte", "大于等于"},
    {"lt", "小于"},     {"lte", "小于等于"},     {"isEmpty", "为空"}, {"isNotEmpty", "不为空"},
};

// An operator outside the table comes back unchanged, so the text shows its raw code rather than
// dropping it.
py::Object operator_text(const py::Object& op) {
  for (const OperatorWord& word : FILTER_OPERATOR_ZH) {
    if (op == py::Str(word.op)) return py::Str(word.text_zh);
  }
  return op;
}

// A truthy enum_value wins over value. Only none and the empty string count as no value, so a 0 is
// kept as a one-item list.
py::List values_of(const py::Dict& config) {
  const py::Object enum_value = config.get("enum_value");
  if (enum_value.truthy()) return py::List::of(enum_value);
  const py::Object value = config.get("value");
  if (value.is_none() || value == py::Str("")) return py::List();
  if (const auto list = value.try_as<py::List>()) return *list;
  return py::List{value};
}

}  // namespace

py::List filter_components(const py::Dict& guidance) {
  py::List components;
  for (const py::Object& item : list_at(dict_at(guidance, "permission_scope"), "filter_fields")) {
    if (item.get("component_status") != py::Str("component_available")) continue;
    const py::Object alias = item.get("component_dataset_alias");
    if (!alias.truthy()) continue;
    components.append(py::Dict{{"field_name", item.get("field_name", "")},
                               {"label_zh", item.get("verbose_name", "")},
                               {"component_dataset_alias", alias},
                               {"component_table_id", item.get("component_table_id", "")}});
    // Tested after the append, so skipped fields do not use up the limit.
    if (components.size() >= MAX_FILTER_COMPONENTS) break;
  }
  return components;
}

py::List default_filters_ref(const py::Dict& guidance) {
  py::List refs;
  for (const py::Object& item : list_at(guidance, "default_filters")) {
    const py::Dict config = dict_at(item, "filter_config");
    refs.append(py::Dict{{"field_name", item.item("field_name")},
                         {"label_zh", item.get("verbose_name", "")},
                         {"operator", config.get("operator", "equals")},
                         {"values", values_of(config)},
                         {"type", config.get("type", "required")},
                         {"filter_type", config.get("filter_type", "enum")},
                         {"filter_agg", config.get("filter_agg", "none")}});
  }
  return refs;
}

// Label 国家, operator equals, values US and DE, type required give “国家 等于 US、DE（强制）”. An empty list
// of values, as isEmpty may have, shows as “-”, and a type other than required reads 可选.
py::List default_filters_zh(const py::List& refs) {
  py::List texts;
  for (const py::Object& ref : refs) {
    const py::Object label = ref.get("label_zh");
    const py::List values = py::List::of(ref.get("values", py::List()));
    const py::Str values_text =
        values.empty() ? py::Str("-")
                       : py::Str("、").join(py::List::from(
                             values, [](const py::Object& value) { return value.str(); }));
    texts.append(py::format("{} {} {}（{}）", label.truthy() ? label : ref.get("field_name"),
                            operator_text(ref.get("operator")), values_text,
                            ref.get("type") == py::Str("required") ? "强制" : "可选"));
  }
  return texts;
}

}  // namespace kelvra::corvane
