/*
 * Turns the fields chosen for a question into a query payload, and a table id into a shell command
 * that lists platform values. The payload is plain nested dicts and lists, filled step by step,
 * with optional parts left out where their input is empty. When a contract already holds such a
 * payload under its execution reference and two or more currencies apply, that payload is copied
 * once per currency. Without a table id neither the payload nor the command is built.
 */
#include "template.h"

#include "../text.h"
#include "currency.h"

namespace kelvra::corvane {
namespace {

constexpr py::Import deep_copy{"copy", "deepcopy"};
constexpr py::Regex SHELL_PLAIN_RE{"[A-Za-z0-9_-]+"};
constexpr const char* CURRENCY_EXECUTION_CONTRACT_ZH =
    "每个 query_templates 项必须分别调用取数服务；禁止用任一结果配合外部汇率或本地换算生成其他币种。各次"
    "查询除 globalCurrency 外的表、字段、时间和筛选必须完全一致。";
constexpr std::int64_t PLATFORM_ENUM_LIMIT = 100;

// A numeric id of 0 still counts as an id; just None and the empty string do not.
bool is_empty_id(const py::Object& table_id) {
  return table_id.is_none() || table_id == py::Str("");
}

// A text as one word of a POSIX shell: between single quotes, each inner quote as '\''.
py::Str shell_quoted(const py::Str& text) {
  return py::Str("'") + text.replace("'", "'\\''") + "'";
}

}  // namespace

std::optional<py::Dict> build_query_template(const py::Object& table_id,
                                             const std::vector<py::Dict>& dimensions,
                                             const std::vector<py::Dict>& metrics,
                                             const std::vector<py::Dict>& date_fields,
                                             const std::optional<py::Dict>& scope,
                                             const py::List& platform_values,
                                             const std::optional<py::Str>& global_currency) {
  if (is_empty_id(table_id)) return py::None;
  py::List dimension_records, metric_records, filters;
  for (const py::Dict& dimension : dimensions) {
    const py::Object name = dimension.at("field_name");
    dimension_records.append(py::Dict{{"field", name}, {"alias", name}});
  }
  for (const py::Dict& metric : metrics) {
    const py::Object name = metric.at("field_name");
    py::Dict record{{"field", name}, {"alias", name}};
    // Formula and snapshot metrics carry no aggregation key at all, rather than one set to None.
    if (!metric.get("is_formula").truthy() && !metric.get("is_snapshot").truthy()) {
      record.set("aggregation", "SUM");
    }
    metric_records.append(record);
  }
  // The first date field alone bounds the query; with none, both the time filters and the
  // comparison below are skipped.
  const py::Object date_field =
      date_fields.empty() ? py::Object() : date_fields.front().at("field_name");
  // The filters list is still empty here and is appended to further down, so the dict has to share
  // this list, not hold a copy of it.
  py::Dict query_template{{"tableId", table_id},       {"dimensions", dimension_records},
                          {"metrics", metric_records}, {"filters", filters},
                          {"orderBy", py::None},       {"limit", py::None}};

  // Both bounds are inclusive: a scope from 1 to 30 November keeps the rows of both those days. A
  // scope that has a start is expected to have an end too.
  if (date_field.truthy() && scope && scope->truthy() && scope->get("start").truthy()) {
    filters.append(
        py::Dict{{"field", date_field}, {"operator", ">="}, {"value", scope->at("start")}});
    filters.append(
        py::Dict{{"field", date_field}, {"operator", "<="}, {"value", scope->at("end")}});
    const py::Object comparison = scope->get("comparison");
    // The compared period travels beside the filters, which go on describing the main window
    // alone.
    if (comparison.truthy()) {
      query_template.set("dataComparison", py::Dict{{"field", date_field},
                                                    {"startDate", comparison.item("start")},
                                                    {"endDate", comparison.item("end")}});
    }
  }

  py::List values;
  for (const py::Object& value : platform_values) {
    const py::Str text = value.str().strip();
    if (!text.empty()) values.append(text);
  }
  // Blank values are already dropped, so "A " and " " leave one value and give = "A", while "A"
  // and "B" give in with the list. With no value left, no platform filter is added.
  if (values.size() == 1) {
    filters.append(py::Dict{{"field", "platform_name"}, {"operator", "="}, {"value", values[0]}});
  } else if (values.size() > 1) {
    filters.append(py::Dict{{"field", "platform_name"}, {"operator", "in"}, {"value", values}});
  }
  if (global_currency && !global_currency->empty()) {
    query_template.set("globalCurrency", *global_currency);
  }
  return query_template;
}

py::Dict attach_multi_currency_templates(const py::Dict& contract, const py::Str& query,
                                         const std::vector<py::Str>& local_codes) {
  if (contract.get("status") != py::Str("planned") ||
      contract.get("query_mode") != py::Str("dataset_query")) {
    return contract;
  }
  const std::vector<py::Str> named = detect_global_currencies(query);
  // Currencies named in the question win even when there is just one: one named and three local
  // codes leave one code, and the contract returns unchanged.
  const std::vector<py::Str>& codes = named.empty() ? local_codes : named;
  const auto reference = contract.get("execution_ref").try_as<py::Dict>();
  if (codes.size() < 2 || !reference) return contract;
  const auto single = reference->get("query_template").try_as<py::Dict>();
  if (!single) return contract;

  py::List templates;
  // A deep copy keeps the nested filters and metrics of each template separate, so the templates
  // differ in globalCurrency alone, as the execution note demands.
  for (const py::Str& code : codes) {
    const py::Object copy = deep_copy(*single);
    copy.set_item("globalCurrency", code);
    templates.append(copy);
  }
  // The dict is changed in place and not set back into the contract, so the caller's contract
  // changes too, despite the const reference.
  py::Dict execution_ref = *reference;
  execution_ref.set("requested_global_currencies", py::List::from(codes));
  execution_ref.set("query_templates", templates);
  // A reader of the single template gets the first currency: with USD then EUR it holds USD, in a
  // copy of its own.
  execution_ref.set("query_template", deep_copy(templates[0]));
  execution_ref.set("currency_execution_contract_zh", CURRENCY_EXECUTION_CONTRACT_ZH);
  return contract;
}

std::optional<py::Str> platform_enum_command(const py::Object& component_table_id) {
  if (is_empty_id(component_table_id)) return py::None;
  const py::Dict payload{
      {"tableId", component_table_id},
      {"dimensions", py::List{py::Dict{{"field", "platform_name"}, {"alias", "platform_name"}}}},
      {"metrics", py::List()},
      {"limit", PLATFORM_ENUM_LIMIT}};
  const py::Str payload_text = json::dump(payload, {.compact = true});
  py::Str table_text = component_table_id.str();
  // A string id with any other character, such as a space, is quoted to stay one shell word; the
  // payload keeps the id as it was given.
  if (component_table_id.is<py::Str>() && !SHELL_PLAIN_RE.full_match(table_text)) {
    table_text = shell_quoted(table_text);
  }
  return py::Str("kelvra query simple --table-id ") + table_text + " --json " +
         shell_quoted(payload_text) + " --run --pretty";
}

}  // namespace kelvra::corvane
