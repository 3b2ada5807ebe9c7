#include "short_result.h"

#include "records.h"

namespace kelvra::entry {
namespace {

// The strategy of the filter on the members left where the question refuses some.
constexpr const char* REFUSED_STRATEGY = "authorised_others_of_excluded";

// The one field the rows are by, and what one row is, as the user reads it.
struct RowField {
  py::Str name;
  py::Str label = "行";  // counted: 个国家
  py::Str bare = "行";   // 国家
};

RowField row_field(const py::Dict& execution_ref) {
  const py::Object dimensions = execution_ref.get("dimensions");
  if (!dimensions.is<py::List>() || dimensions.as<py::List>().size() != 1) return {};
  const py::Object field = dimensions.as<py::List>().item(0);
  if (!field.is<py::Dict>()) return {};
  RowField read;
  if (const py::Object name = field.get("field_name"); name.is<py::Str>())
    read.name = name.as<py::Str>();
  const py::Object label = field.get("label_zh");
  if (label.is<py::Str>() && !label.as<py::Str>().empty()) {
    read.bare = label.as<py::Str>();
    read.label = py::Str("个") + read.bare;
  }
  return read;
}

// How many members of the row field the template keeps to (美国和日本…前三 keeps two), or none
// where it keeps to no list of that field.
std::optional<std::int64_t> kept_members(const py::Dict& query_template, const py::Str& field) {
  const py::Object filters = query_template.get("filters");
  if (field.empty() || !filters.is<py::List>()) return std::nullopt;
  for (const py::Object& item : py::each(filters.as<py::List>())) {
    if (!item.is<py::Dict>() || !(text_of(item, "field") == field)) continue;
    const py::Str op = text_of(item, "operator");
    const py::Object value = item.get("value");
    if (op == py::Str("in") && value.is<py::List>())
      return static_cast<std::int64_t>(value.as<py::List>().size());
    if (op == py::Str("=") || op == py::Str("==")) return 1;
  }
  return std::nullopt;
}

// Whether the members kept of `field` are those left once the question refused some (销售额前三，
// 九部不算): the question listed none of them.
bool kept_as_the_rest(const py::Dict& execution_ref, const py::Str& field) {
  const py::Object filters = execution_ref.get("resolved_component_filters");
  if (!filters.is<py::List>()) return false;
  return std::ranges::any_of(py::each(filters.as<py::List>()), [&](const py::Object& filter) {
    return filter.is<py::Dict>() && text_of(filter, "field_name") == field &&
           text_of(filter, "match_strategy") == py::Str(REFUSED_STRATEGY);
  });
}

}  // namespace

std::optional<py::Str> short_result_zh(const py::List& rows, const py::Dict& query_template,
                                       const py::Dict& execution_ref,
                                       const std::optional<std::int64_t>& total) {
  const py::Object limit = query_template.get("limit");
  if (!limit.is_int() || rows.empty()) return std::nullopt;
  const std::int64_t asked = limit.to_int();
  const auto returned = static_cast<std::int64_t>(rows.size());
  if (returned >= asked || (total && *total > returned)) return std::nullopt;
  const RowField field = row_field(execution_ref);
  // The rows are kept to the members the question listed: they are fewer than the places asked
  // because the list is, not because the other members have no rows.
  if (const auto kept = kept_members(query_template, field.name); kept && *kept <= asked) {
    const bool rest = kept_as_the_rest(execution_ref, field.name);
    const py::Str missing =
        returned < *kept
            ? py::format(
                  "；{2}的{0}中有 {1} 个在本次的时间和筛选范围内没有可见的行，须如实说明，不得"
                  "记为 0",
                  field.bare, *kept - returned, rest ? "其余" : "所列")
            : py::Str();
    if (rest) {
      return py::format(
          "本次取前 {0} 行，结果只有 {1} 行：按原文排除后，当前账号可见的其余{5}只有 {2} 个，本次只在它们之中按"
          "所问的指标排序{4}。回答须说明排除后只剩这 {2} {3}，不得说成有所问的 {0} 个；所问的名次超出这些行的，"
          "须如实说明没有该名次，不得补足或推测。",
          asked, returned, *kept, field.label, missing, field.bare);
    }
    return py::format(
        "本次取前 {0} 行，结果只有 {1} 行：原文只列出了 {2} {3}，本次只在它们之中按所问的指标排序，"
        "其他{5}不在本次范围内，不是没有数据{4}。回答须说明排的只是所列的 {2} {3}，不得说成只有它们"
        "有数据，也不得说成有所问的 {0} 个；所问的名次超出这些行的，须如实说明没有该名次，不得补足或"
        "推测。",
        asked, returned, *kept, field.label, missing, field.bare);
  }
  return py::format(
      "本次取前 {0} 行，结果只有 {1} 行：在本次的时间和筛选范围内，当前账号可见的数据中有行的只有这 "
      "{1} {2}。回答须说明只有这 {1} {2}有数据，不得说成有所问的 {0} 个；所问的名次超出这些行的，须如"
      "实说明没有该名次，不得补足或推测。",
      asked, returned, field.label);
}

}  // namespace kelvra::entry
