#include "empty_result.h"

#include "records.h"

namespace kelvra::entry {
namespace {

// The strategies of a filter on a member the account's enumeration does not list (an ASIN), and
// of the members left where the question refuses one.
constexpr const char* LITERAL_STRATEGY = "asin_literal_format";
constexpr const char* REFUSED_STRATEGY = "authorised_others_of_excluded";

py::Str joined(const std::vector<py::Str>& texts) {
  return py::Str("、").join(py::List::from(texts));
}

py::List list_of(const py::Dict& map, const char* key) {
  const auto found = map.find(key);
  return found && found->is<py::List>() ? found->as<py::List>() : py::List();
}

// The value a filter resolved to, or its members where it holds several.
py::Str value_text(const py::Object& filter) {
  const auto record = filter.try_as<py::Dict>();
  if (!record) return py::Str();
  const py::Object value = record->get("resolved_value");
  if (value.is<py::Str>()) return value.as<py::Str>();
  if (!value.is<py::List>()) return py::Str();
  std::vector<py::Str> members;
  for (const py::Object& member : py::each(value)) {
    if (member.is<py::Str>()) members.push_back(member.as<py::Str>());
  }
  return py::Str("”“").join(py::List::from(members));
}

std::vector<py::Str> aliases_of(const py::Dict& query_template, const char* key) {
  std::vector<py::Str> aliases;
  for (const py::Object& field : py::each(list_of(query_template, key))) {
    const py::Str alias = text_of(field, "alias").or_text(text_of(field, "field"));
    if (!alias.empty()) aliases.push_back(alias);
  }
  return aliases;
}

// Whether no row holds a figure. With a comparison window the backend sets the figures of the
// other period beside those of this one, under names of its own: a row whose figures of this
// period are empty still answers when any value beside its dimensions is there (今天 vs 昨天
// before today's rows are in).
bool figures_empty(const py::List& rows, const py::Dict& query_template) {
  const std::vector<py::Str> metrics = aliases_of(query_template, "metrics");
  const std::vector<py::Str> dimensions = aliases_of(query_template, "dimensions");
  const bool compared = query_template.get("dataComparison").truthy();
  if (metrics.empty()) return rows.empty();
  for (const py::Object& item : py::each(rows)) {
    const auto row = item.try_as<py::Dict>();
    if (!row) return false;
    if (!compared) {
      for (const py::Str& alias : metrics) {
        const auto value = row->find(alias);
        if (value && !value->is_none()) return false;
      }
      continue;
    }
    for (const auto& [key, value] : *row) {
      const auto name = key.try_as<py::Str>();
      if (!value.is_none() && !(name && std::ranges::find(dimensions, *name) != dimensions.end()))
        return false;
    }
  }
  return true;
}

}  // namespace

std::optional<py::Str> empty_result_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref) {
  if (!figures_empty(rows, query_template)) return std::nullopt;
  py::Str text =
      "本次查询在当前账号可见的数据中没有匹配的行：结果中的空值（None/null）表示没有数据，不是 0；作答时须"
      "如实说明没有查到数据，不得报为 0。";
  // The members the plan filtered on, and the other components that bound what the account sees.
  // A member refused (不含九部) is not one the plan named, and an ASIN no enumeration lists.
  std::vector<py::Str> named, literal, filtered_fields;
  for (const py::Object& filter : py::each(list_of(execution_ref, "resolved_component_filters"))) {
    const py::Str strategy = text_of(filter, "match_strategy");
    if (strategy == py::Str(REFUSED_STRATEGY)) continue;
    const py::Str value = value_text(filter);
    if (value.empty()) continue;
    const py::Str member = text_of(filter, "label_zh") + "“" + value + "”";
    (strategy == py::Str(LITERAL_STRATEGY) ? literal : named).push_back(member);
    filtered_fields.push_back(text_of(filter, "field_name"));
  }
  std::vector<py::Str> others;
  for (const py::Object& component : py::each(list_of(execution_ref, "filter_components"))) {
    const py::Str field = text_of(component, "field_name");
    const py::Str label = text_of(component, "label_zh").or_text(field);
    if (std::ranges::find(filtered_fields, field) == filtered_fields.end() && !label.empty()) {
      others.push_back(label);
    }
  }
  if (others.empty()) return text;
  const py::Str bounds = joined(others);
  if (!named.empty()) {
    text += py::format(
        "所筛选的{}是当前账号授权可见的值，但账号只看得到授权的{}内的行：它在这段时间、这些范围内没有行，"
        "可能是没有发生，也可能是它的行都在账号可见的{}之外，不得说成它的数值为 0。",
        joined(named), bounds, bounds);
  }
  if (!literal.empty()) {
    text += py::format(
        "所筛选的{}按原文字面查询，账号的授权枚举不列出它，无从确认它是否属于当前账号：它可能不属于本账号，"
        "可能在这段时间没有行，也可能它的行都在账号可见的{}之外。",
        joined(literal), bounds);
  }
  return text;
}

}  // namespace kelvra::entry
