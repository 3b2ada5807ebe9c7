#include "resolution.h"

#include "../contract/currency.h"
#include "../text.h"
#include "asins.h"
#include "components.h"
#include "countries.h"
#include "extension/algorithm.h"
#include "lists.h"
#include "lookup.h"
#include "members.h"
#include "outcomes.h"
#include "phrases.h"
#include "row.h"

namespace kelvra::corvane {
namespace {

constexpr std::initializer_list<const char*> DEPARTMENT_LABEL = {"部门"};

bool is_planned(const py::Dict& contract) { return contract.get("status") == py::Str("planned"); }

// One call of the stage: the contract, the question and what the rows share.
struct Stage {
  py::Dict contract;
  py::Dict execution;
  py::Str query;
  py::Object enum_fn;
  bool auto_enum;
  py::Object adapter;
  py::Dict cache;  // (table id, field) → values; ("error", table id, field) → error texts
  Reading reading;
  std::vector<FilterPhrase> phrases = filter_phrases(query);

  struct Enumeration {
    py::List values;
    std::vector<py::Str> errors;
  };

  Enumeration enumerate(const py::Dict& component, const char* field_name) {
    const py::Object table_id = component.get("component_table_id");
    const py::Tuple key{table_id.str(), py::Str(field_name)};
    const py::Tuple error_key{py::Str("error"), table_id.str(), py::Str(field_name)};
    if (const auto cached = cache.find(key)) {
      std::vector<py::Str> errors;
      for (const py::Object& text : cache.get(error_key).list_or_empty())
        errors.push_back(text.as<py::Str>());
      return {cached->as<py::List>(), errors};
    }
    Enumeration result;
    result.values = auto_enum_component_values(enum_fn, table_id, field_name, &result.errors);
    cache.set(key, result.values);
    cache.set(error_key, py::List::from(result.errors));
    return result;
  }

  // The labels of the code-like components whose authorised values also hold `value`.
  std::vector<py::Str> cross_field_candidates(const ComponentSpec& owner, const py::Str& value) {
    const py::Str normalized = normalize_component_value(value);
    std::vector<py::Str> labels{py::Str(owner.label_zh)};
    for (const ComponentSpec& row : enum_component_specs()) {
      if (row.field_name == std::string_view(owner.field_name) || row.value_pattern == nullptr)
        continue;
      const auto component = lookup_component(execution, row.field_name, adapter);
      if (!component) continue;
      const Enumeration other = enumerate(*component, row.field_name);
      const bool holds = std::ranges::any_of(other.values, [&](const py::Object& item) {
        return normalize_component_value(item.str()) == normalized;
      });
      if (holds) labels.push_back(row.label_zh);
    }
    return labels;
  }

  void consume(const py::Str& requested, const std::vector<py::Str>& written) {
    reading.consumed.add(requested);
    for (const py::Str& value : written) reading.consumed.add(value);
  }

  bool ask_for_unread_values();
  void resolve_asins();
  void resolve_row(const ComponentSpec& spec, bool labeled_only);
  void ask_if_field_missing(const ComponentSpec& spec, const Choice& choice);
  void ask_for_unsettled_countries();
  void ask_for_unfiltered_phrases();
};

// A filter phrase whose value is empty, only punctuation or too short to be read is still a filter
// that the user asked for: leaving it out would widen the query to every value, so the plan asks
// which one is meant.
bool Stage::ask_for_unread_values() {
  const auto ask_if_unread = [&](const char* label, std::initializer_list<const char*> terms,
                                 bool value_read) {
    if (const auto unread = unread_labeled_value(query, terms, value_read)) {
      ask(contract, execution,
          unread->blank ? blank_value(label, unread->written)
                        : unreadable_value(label, unread->written));
      return true;
    }
    if (value_read) return false;
    const auto cut_short = short_labeled_value(query, terms);
    if (cut_short) ask(contract, execution, no_unique_member(label, *cut_short, {}));
    return cut_short.has_value();
  };
  if (ask_if_unread("ASIN", {"asin"}, !extract_asin_values(query).empty())) return true;
  for (const ComponentSpec& spec : enum_component_specs()) {
    const bool department = spec.is_department();
    const bool value_read = department
                                ? !spec.extract(query).empty()
                                : !labeled_value_match(query, spec.label_terms).value.empty();
    if (ask_if_unread(spec.label_zh, department ? DEPARTMENT_LABEL : spec.label_terms, value_read))
      return true;
  }
  return false;
}

void Stage::resolve_asins() {
  const std::vector<py::Str> values = extract_asin_values(query);
  for (const py::Str& value : values) reading.consumed.add(value);
  if (values.empty()) return;
  if (!dataset_has_field(execution, "asin", adapter)) {
    std::vector<py::Str> strict;
    for (const py::Str& value : values) {
      if (is_strict_asin(value)) strict.push_back(value);
    }
    if (!strict.empty())
      ask(contract, execution, no_unique_member("ASIN", py::Str("、").join(strict), {}));
    return;
  }
  if (!execution.get("query_template").is<py::Dict>()) return;
  const Refusals refused(query.nfkc().upper());
  for (const py::Str& value : values) {
    if (refused.refuses(value)) {
      ask(contract, execution, exclusion_unsupported("ASIN", value));
      return;
    }
  }
  const bool single = values.size() == 1;
  const py::Object resolved =
      single ? py::Object(values.front()) : py::Object(py::List::from(values));
  const py::Str joined = py::Str("、").join(values);
  record_resolution(
      contract, execution,
      py::Dict{{"field", "asin"}, {"operator", single ? "=" : "in"}, {"value", resolved}},
      py::Dict{{"field_name", "asin"},
               {"label_zh", "ASIN"},
               {"requested_value", joined},
               {"resolved_value", single ? resolved : py::Object(py::List::from(values))},
               {"match_strategy", "asin_literal_format"}},
      py::Str("商品 ID 按原文字面锁定为 ") + joined + "。");
}

// A value of a field that the queried dataset cannot filter is asked about when the account may see
// it in that field elsewhere: 「库存快照里九部的可售库存」 must not run over every department.
void Stage::ask_if_field_missing(const ComponentSpec& spec, const Choice& choice) {
  if (choice.nothing || choice.matched.empty()) return;
  const py::Str dataset = dict_at(contract, "model_view").get("dataset_name_zh").text();
  ask(contract, execution, field_missing(spec.label_zh, choice.matched, dataset));
}

void Stage::resolve_row(const ComponentSpec& spec, bool labeled_only) {
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (record.is<py::Dict>() && record.get("field_name") == py::Str(spec.field_name)) return;
  }
  const py::Str label = spec.label_zh;
  const py::Str requested = spec_extract(spec, query, labeled_only, reading.consumed);
  const LabeledValue labelled = labeled_value_match(query, spec.label_terms);
  const py::Str department_label = spec.is_department() ? labelled_department(query) : py::Str();
  const bool enumerated = labelled.list && !requested.empty() && requested == labelled.value;

  // Several values of one component, each to be resolved: numbered departments, or codes.
  std::vector<Mention> listed;
  if (spec.is_department()) {
    listed = numbered_departments(query);
  } else if (!labeled_only && labelled.value.empty() && !requested.empty()) {
    for (const py::Str& code : patterned_values(spec, query, reading.consumed))
      listed.push_back({code, {}});
  }
  if (listed.size() < 2) listed.clear();
  const auto choose = [&](const py::List& values) {
    const RowResolution row(reading, spec, values, department_label);
    // Every item of a list after the label must settle: 「渠道是远川-美国、星禾-美国」 filters both
    // or asks. The countries of a list are read as countries, codes and regions instead.
    std::vector<Mention> items;
    if (listed.empty() && !labelled.value.empty() && !spec.marketplace) {
      for (const py::Str& item : labelled_list(query, spec.label_terms, values, spec.normalizer()))
        items.push_back({item, {}});
    }
    Choice choice = !listed.empty()                     ? row.listed(listed)
                    : items.size() >= 2                 ? row.labelled(items)
                    : !requested.empty() && !enumerated ? row.direct(requested)
                                                        : row.reverse(requested);
    if (!choice.nothing && !choice.ask) choice.ask = row.objection(choice);
    return choice;
  };

  if (labeled_only && requested.empty()) return;
  if (requested.empty() && !spec.reverse_lookup) return;
  const auto component = lookup_component(execution, spec.field_name, adapter);
  if (!component) {
    if (const auto elsewhere = lookup_component_anywhere(spec.field_name, adapter);
        elsewhere && auto_enum) {
      const Enumeration enumeration = enumerate(*elsewhere, spec.field_name);
      if (!enumeration.values.empty()) ask_if_field_missing(spec, choose(enumeration.values));
      if (!is_planned(contract)) return;
    }
    // A value written after its label, or a code of the field's shape, is a filter the user asked
    // for, and this dataset cannot apply it; an unlabelled name is no request. A code that a field
    // word introduces is asked about under that word, once every field has had its turn.
    const bool named_by_label = !labelled.value.empty() || !department_label.empty();
    const bool coded = spec.value_pattern != nullptr && !introduces(phrases, requested) &&
                       !is_slot_wording(requested);
    if ((named_by_label || coded) && !requested.empty()) {
      ask(contract, execution, no_unique_member(label, requested, {}));
    }
    return;
  }
  const Enumeration enumeration =
      auto_enum ? enumerate(*component, spec.field_name) : Enumeration{};
  if (enumeration.values.empty() && requested.empty() && enumeration.errors.empty()) return;
  if (enumeration.values.empty()) {
    const py::Str shown = requested.empty() ? py::Str() : quoted(requested);
    if (!enumeration.errors.empty()) {
      block(
          contract, execution, "blocked", "enum_failed", "report_component_enum_defect",
          label + shown + "的授权枚举调用失败（" + enumeration.errors.front() +
              "），重试无效——通常是该筛选组件的元数据配置异常，请提交反馈由平台侧核查；已阻止扩大为全范围查询。");
    } else {
      block(contract, execution, "blocked", "enum_unavailable", "retry_component_permission_enum",
            py::Str("当前未能枚举") + label + shown +
                "的授权原值，已阻止扩大为全范围查询；请原样重试一次。");
    }
    return;
  }

  const Choice choice = choose(enumeration.values);
  if (choice.nothing) return;
  if (choice.ask) {
    ask(contract, execution, *choice.ask);
    return;
  }
  if (labelled.value.empty() && auto_enum) {
    for (const py::Str& value : choice.matched) {
      const std::vector<py::Str> labels = cross_field_candidates(spec, value);
      if (labels.size() < 2) continue;
      ask(contract, execution, several_fields(value, labels));
      return;
    }
  }
  write_filter(contract, execution, spec, choice.requested, choice.matched, choice.several);
  consume(choice.requested, choice.matched);
  // A value written otherwise than the member it settles on (销售1部 for 销售一部) is read as
  // written.
  for (const py::Str& written : choice.named_texts) reading.consumed.add(written);
}

// A country, marketplace code or region that the question names on its own is a filter that the
// user asked for, though the country row may not have settled it: 「上月德国的销售额」 on an
// account that may not see 德国 asks, rather than running over every country, and so does 「US」
// beside a labelled 日本. A refused one keeps the refusal's handling, and one that stands inside a
// value already read (远川-美国) or a labelled value is no country of its own.
void Stage::ask_for_unsettled_countries() {
  const ComponentSpec& spec = *std::ranges::find_if(
      enum_component_specs(), [](const ComponentSpec& row) { return row.marketplace; });
  const std::vector<CountryMention> mentions = country_mentions(query, reading.others());
  if (mentions.empty()) return;
  auto component = lookup_component(execution, spec.field_name, adapter);
  if (!component) component = lookup_component_anywhere(spec.field_name, adapter);
  py::List authorised;
  if (component && auto_enum) authorised = enumerate(*component, spec.field_name).values;
  if (authorised.empty()) return;  // the account shows no countries to judge the names by
  CountryReading places = read_countries(mentions, authorised, &reading.refused);
  places.unsettle_unless_among(resolved_values(execution, spec.field_name));
  for (const py::Str& written : places.absent) reading.consumed.add(written);
  if (!places.unsettled.empty()) {
    ask(contract, execution,
        no_unique_member(spec.label_zh, py::Str("、").join(places.unsettled), places.seen));
  }
}

// A value that the question writes after a field's name is a filter the user asked for: when no
// filter took it, the plan asks rather than running over every value. One that it refuses there
// is asked about too, since no filter excludes: 「负责人不是张三」 must not run with 张三 in it.
void Stage::ask_for_unfiltered_phrases() {
  if (const auto phrase = unfiltered_phrase(phrases, query, execution)) {
    ask(contract, execution, no_unique_member(phrase->label, phrase->value, {}));
    return;
  }
  const std::vector<FilterPhrase> refused = refused_phrases(query);
  if (!refused.empty())
    ask(contract, execution, exclusion_unsupported(refused.front().label, refused.front().value));
}

constexpr std::u32string_view NUMERALS = U"一二两三四五六七八九十";

// The values that the filters took, and the count of a list of them that follows its last value:
// 渠道为远川-美国、星禾-美国、星禾-加拿大三个.
void read_values(planner::Ledger& ledger, const Reading& reading) {
  const planner::Text text = reading.consumed.reading().code_points();
  for (const planner::Span& span : reading.others()) {
    ledger.read_question(span);
    std::size_t end = span.end;
    while (end < text.size() &&
           (py::is_decimal(text[end]) || NUMERALS.find(text[end]) != NUMERALS.npos))
      ++end;
    if (end > span.end && end < text.size() && text[end] == U'个')
      ledger.read_question({span.end, end + 1});
  }
}

}  // namespace

py::Dict resolve_component_filters(const py::Dict& contract, const py::Str& query,
                                   const py::Object& enum_fn, bool auto_enum,
                                   const py::Object& adapter, planner::Ledger& ledger) {
  if (!is_planned(contract)) return contract;
  const auto execution = contract.get("execution_ref").try_as<py::Dict>();
  if (!execution) return contract;
  Stage stage{
      contract,   *execution,
      query,      enum_fn,
      auto_enum,  adapter,
      py::Dict(), Reading{query, {}, Consumed(query), Refusals(normalize_component_value(query))}};
  if (stage.ask_for_unread_values()) return contract;
  stage.resolve_asins();
  const py::Dict scope = dict_at(*execution, "time_scope");
  for (const char* key : {"start", "end", "comparison_start", "comparison_end"}) {
    const py::Object value = scope.get(key);
    if (value.truthy()) stage.reading.consumed.add(value.str());
  }
  for (const ComponentSpec& spec : enum_component_specs()) {
    const py::Str value = labeled_value_match(query, spec.label_terms).value;
    if (!value.empty()) stage.reading.shielded.push_back(value);
  }
  for (const py::Str& keyword : currency_keywords_in(query))
    stage.reading.shielded.push_back(keyword);
  for (const bool labeled_only : {true, false}) {
    for (const ComponentSpec& spec : enum_component_specs()) {
      if (!is_planned(contract)) return contract;
      stage.resolve_row(spec, labeled_only);
    }
  }
  if (is_planned(contract)) stage.ask_for_unsettled_countries();
  if (is_planned(contract)) stage.ask_for_unfiltered_phrases();
  if (is_planned(contract)) {
    for (const planner::Span& word : compare_members(contract, *execution, query))
      ledger.read_written(word);
  }
  if (is_planned(contract)) read_values(ledger, stage.reading);
  return contract;
}

py::Dict attach_fallback_guidance(const py::Dict& contract) {
  if (is_planned(contract) || contract.get("query_mode") != py::Str("dataset_query"))
    return contract;
  auto execution = contract.get("execution_ref").try_as<py::Dict>();
  auto model_view = contract.get("model_view").try_as<py::Dict>();
  if (!execution || !model_view) return contract;
  const auto names = [](const py::Object& items) {
    py::List references;
    for (const py::Object& item : py::each(items.or_else(py::List()))) {
      if (!item.is<py::Dict>() || !item.get("field_name").truthy()) continue;
      references.append(py::Dict{{"field_name", item.get("field_name", "").str()},
                                 {"label_zh", item.get("label_zh", "").str()}});
    }
    return references;
  };
  const py::List dimensions = names(execution->get("dimensions"));
  const py::List metrics = names(execution->get("metrics"));
  const bool has_catalog = !dimensions.empty() || !metrics.empty();
  const py::Object version = contract.get("metadata_version");
  execution->set("fallback_catalog",
                 py::Dict{{"source", has_catalog ? "planner_contract" : "unavailable"},
                          {"metadata_version", version.is_none() ? py::Str() : version.str()},
                          {"table_id", execution->get("table_id")},
                          {"dataset_alias", execution->get("dataset_alias")},
                          {"dimensions", dimensions},
                          {"metrics", metrics},
                          {"date_fields", names(execution->get("date_fields"))}});
  model_view->set("fallback_level", has_catalog ? "L1_contract_catalog" : "L3_metadata_refresh");
  model_view->set(
      "no_guess_policy_zh",
      "本次未下发可执行模板。若要继续取数，只能使用 execution_ref.fallback_catalog 中出现的 "
      "table_id、dataset_alias 与 field_name；禁止凭记忆或推测编造数据集名、字段名与枚举值。目录为空时不得构造任何查询，先按 "
      "next_action 恢复元数据。");
  return contract;
}

}  // namespace kelvra::corvane
