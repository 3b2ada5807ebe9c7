#include "resolution.h"

#include "../contract/currency.h"
#include "../text.h"
#include "components.h"
#include "extension/algorithm.h"
#include "extension/set.h"
#include "lookup.h"

namespace kelvra::corvane {
namespace {

constexpr std::int64_t PLATFORM_ENUM_LIMIT = 100;
constexpr std::int64_t COMPONENT_ENUM_LIMIT = 500;
constexpr std::size_t ERROR_SUMMARY_LENGTH = 200;
constexpr std::size_t HINT_CANDIDATES = 8;

constexpr std::initializer_list<const char*> DEPARTMENT_LABEL = {"部门"};

constexpr const char* ASK = "clarify_required";
constexpr const char* ASK_ACTION = "ask_user_for_component_filter";

py::List clean_values(const py::Object& result) {
  py::List texts;
  for (const py::Object& value : py::each(result.or_else(py::List()))) {
    const py::Str text = value.str().strip();
    if (!text.empty()) texts.append(text);
  }
  return deduplicate(texts);
}

py::Str quoted(const py::Object& value) { return py::Str("“") + value.str() + "”"; }

py::Str quoted_list(const std::vector<py::Str>& values) {
  std::vector<py::Str> shown;
  for (const py::Str& value : values) shown.push_back(quoted(value));
  return py::Str("、").join(shown);
}

// The stem of a value: the part before its first "-".
py::Str stem_of(const py::Str& value) {
  const auto parts = value.split_once("-");
  return parts ? parts->before : value;
}

py::Str shared_prefix(const std::vector<py::Str>& values) {
  if (values.empty()) return "";
  py::Str prefix = values.front();
  for (const py::Str& value : values) {
    while (!prefix.empty() && !value.starts_with(prefix)) prefix = prefix.head(prefix.size() - 1);
  }
  const py::Str cleaned = prefix.rstrip("-_ ");
  return cleaned.empty() ? values.front() : cleaned;
}

struct Span {
  std::size_t start, end;
  bool strictly_inside(const Span& outer) const {
    return outer.start <= start && end <= outer.end && outer.end - outer.start > end - start;
  }
};

std::vector<Span> occurrences(const py::Str& text, const py::Str& needle) {
  std::vector<Span> spans;
  if (needle.empty()) return spans;
  for (auto at = text.find(needle); at; at = text.find(needle, *at + 1)) {
    spans.push_back({*at, *at + needle.size()});
  }
  return spans;
}

struct ReverseMatch {
  std::vector<py::Str> values;
  py::Str kind;  // "exact", "base" or ""
};

// The authorised values that the question mentions whole, else those whose stem it mentions. An
// occurrence strictly inside a longer mention of the same component, or inside one of the
// `shielded` texts (labelled values, currency words), does not count.
ReverseMatch reverse_lookup(const py::Str& query, const py::List& values, TextFunction normalize,
                            const std::vector<py::Str>& shielded) {
  const py::Str nq = normalize(query);
  std::vector<Span> shields;
  for (const py::Str& text : shielded) {
    for (const Span& span : occurrences(nq, normalize(text))) shields.push_back(span);
  }
  struct Mention {
    py::Str value, norm;
    std::vector<Span> spans;
  };
  std::vector<Mention> whole;
  std::vector<std::pair<py::Str, py::Str>> rest;  // value and its normalised text
  for (const py::Object& item : values) {
    const py::Str value = item.str();
    const py::Str norm = normalize(value);
    if (norm.empty()) continue;
    std::vector<Span> spans = occurrences(nq, norm);
    if (spans.empty()) {
      rest.emplace_back(value, norm);
    } else {
      whole.push_back({value, norm, std::move(spans)});
    }
  }
  for (const Mention& mention : whole) {
    for (const Span& span : mention.spans) shields.push_back(span);
  }
  const auto counts = [&](const Span& span) {
    return std::ranges::none_of(shields,
                                [&](const Span& shield) { return span.strictly_inside(shield); });
  };
  std::vector<py::Str> exact;
  for (const Mention& mention : whole) {
    if (std::ranges::any_of(mention.spans, counts)) append_unique(exact, mention.value);
  }
  if (!exact.empty()) return {exact, "exact"};
  const py::Set generic = generic_slot_terms();
  std::vector<py::Str> base;
  for (const Mention& mention : whole) rest.emplace_back(mention.value, mention.norm);
  for (const auto& [value, norm] : rest) {
    const py::Str stem = stem_of(norm);
    if (stem.size() < 2 || generic.contains(stem)) continue;
    if (std::ranges::any_of(occurrences(nq, stem), counts)) append_unique(base, value);
  }
  if (!base.empty()) return {base, "base"};
  return {{}, ""};
}

bool is_planned(const py::Dict& contract) { return contract.get("status") == py::Str("planned"); }

py::Dict block(py::Dict contract, py::Dict execution, const char* status, const char* state,
               const char* next_action, const py::Str& message) {
  contract.set("status", status);
  py::Dict model_view = contract.at("model_view").as<py::Dict>();
  model_view.set("component_filter_state", state);
  model_view.set("next_action", next_action);
  model_view.set_default("clarification_messages_zh", py::List()).as<py::List>().append(message);
  execution.pop("query_template");
  execution.pop("query_template_fill_rules_zh");
  return contract;
}

py::Dict ask(const py::Dict& contract, const py::Dict& execution, const py::Str& message) {
  return block(contract, execution, ASK, ASK, ASK_ACTION, message);
}

py::Str no_unique_member(const py::Str& label, const py::Str& requested,
                         const std::vector<py::Str>& hint) {
  py::Str message = label + quoted(requested) + "没有唯一完整等值的授权成员，";
  if (!hint.empty()) message += py::Str("当前账号可见的近似成员：") + quoted_list(hint) + "；";
  return message + "请指定当前账号可见的准确" + label + "名称。";
}

py::Str blank_value(const py::Str& label, const py::Str& written) {
  const py::Str what =
      written.empty() ? py::Str("没有给出取值") : py::Str("取值") + quoted(written) + "只有标点";
  return py::Str("识别到") + label + "筛选，但" + what +
         "，已阻止扩大为全范围查询；请指定当前账号可见的准确" + label + "取值。";
}

py::Str unreadable_value(const py::Str& label, const py::Str& written) {
  return py::Str("识别到") + label + "筛选，但未能从" + quoted(written) +
         "读出取值，已阻止扩大为全范围查询；请指定当前账号可见的准确" + label + "取值。";
}

py::Str exclusion_unsupported(const py::Str& label, const py::Str& value) {
  return py::Str("暂不支持排除") + label + quoted(value) + "，请改为列出要保留的" + label + "。";
}

void record_resolution(const py::Dict& contract, py::Dict execution, const py::Dict& filter,
                       const py::Dict& record, const py::Str& disclosure) {
  execution.at("query_template")
      .as<py::Dict>()
      .set_default("filters", py::List())
      .as<py::List>()
      .append(filter);
  execution.set_default("resolved_component_filters", py::List()).as<py::List>().append(record);
  contract.at("model_view")
      .as<py::Dict>()
      .set_default("component_filter_disclosures_zh", py::List())
      .as<py::List>()
      .append(disclosure);
}

void write_filter(const py::Dict& contract, const py::Dict& execution, const ComponentSpec& spec,
                  const py::Str& requested, const std::vector<py::Str>& resolved, bool multiple) {
  if (!execution.get("query_template").is<py::Dict>()) return;
  const py::Object value =
      multiple ? py::Object(py::List::from(resolved)) : py::Object(resolved.front());
  const py::Dict filter{
      {"field", spec.field_name}, {"operator", multiple ? "in" : "="}, {"value", value}};
  const py::Dict record{{"field_name", spec.field_name},
                        {"label_zh", spec.label_zh},
                        {"requested_value", requested},
                        {"resolved_value", value},  // the filter's own list when there are several
                        {"match_strategy", "exact_normalized"}};
  const py::Str shown = multiple ? quoted_list(resolved) : quoted(resolved.front());
  // The state comes before the disclosures in the model view.
  contract.at("model_view").as<py::Dict>().set("component_filter_state", "resolved");
  record_resolution(contract, execution, filter, record,
                    py::Str(spec.label_zh) + "按当前账号授权枚举完整等值匹配为" + shown +
                        (multiple ? "（任一命中）。" : "。"));
}

// One call of the stage: the contract, the question and what the rows share.
struct Stage {
  py::Dict contract;
  py::Dict execution;
  py::Str query;
  py::Object enum_fn;
  bool auto_enum;
  py::Object adapter;
  py::Dict cache;  // (table id, field) → values; ("error", table id, field) → error texts
  py::Set consumed;
  std::vector<py::Str> shielded;  // labelled values of every component, and currency words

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
    consumed.add(normalize_component_value(requested));
    for (const py::Str& value : written) consumed.add(normalize_component_value(value));
  }

  bool ask_for_unread_values();
  void resolve_asins();
  void resolve_row(const ComponentSpec& spec, bool labeled_only);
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
  for (const py::Str& value : values) consumed.add(normalize_component_value(value));
  if (values.empty()) return;
  const py::Str text = query.nfkc().upper();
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
  for (const py::Str& value : values) {
    if (every_occurrence_negated(text, value)) {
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

// What the authorised values make of the value that the question names for one component: the
// values to filter on, or the question to ask instead.
struct Choice {
  std::vector<py::Str> matched;
  py::Str requested;                 // as the question named it, or what stands for the matches
  std::vector<py::Str> named_texts;  // what the question wrote, to be checked for an exclusion
  bool several = false;              // every match is meant: the filter takes all of them
  std::optional<py::Str> ask;        // the clarification, when the values do not settle
  bool nothing = false;              // the question names nothing for the component after all
};

// One row of the stage, once its authorised values are known.
class RowResolution {
 public:
  RowResolution(const Stage& stage, const ComponentSpec& spec, const py::List& values,
                py::Str department_label)
      : stage_(stage),
        spec_(spec),
        label_(spec.label_zh),
        values_(values),
        normalize_(spec.normalizer()),
        nq_(normalize_(stage.query)),
        department_label_(std::move(department_label)) {}

  // Several values named one by one (numbered departments, codes): each must settle on its own.
  Choice listed(const std::vector<py::Str>& items) const {
    Choice choice;
    std::vector<py::Str> written;
    for (const py::Str& item : items) {
      const py::Str wanted = widened(item);
      const std::vector<py::Str> found = equal_to(wanted);
      if (found.size() != 1) return asked(no_unique_member(label_, wanted, hint(wanted, found)));
      written.push_back(wanted);
      append_unique(choice.matched, found.front());
    }
    choice.requested = py::Str("、").join(written);
    choice.named_texts = written;
    choice.several = choice.matched.size() > 1;
    return choice;
  }

  // A value in label form, or found by the row's own recogniser or code shape.
  Choice direct(const py::Str& requested) const {
    Choice choice;
    choice.requested = widened(requested);
    choice.matched = equal_to(choice.requested);
    choice.named_texts = {choice.requested};
    return choice;
  }

  // No value, or a list after the label: which authorised values does the question mention?
  Choice reverse(const py::Str& requested) const {
    const ReverseMatch reverse = reverse_lookup(stage_.query, values_, normalize_, stage_.shielded);
    Choice choice;
    for (const py::Str& value : reverse.values) {
      if (!value_already_consumed(normalize_(value), stage_.consumed))
        choice.matched.push_back(value);
    }
    if (choice.matched.empty()) {
      if (requested.empty()) return {.nothing = true};
      return asked(
          py::Str("识别到") + label_ + quoted(requested) +
          "等表述，但均不在当前账号授权范围内，已阻止扩大为全范围查询；请改用当前账号可见的" +
          label_ + "取值，或确认是否需要该筛选。");
    }
    // What the question wrote: the values, or only their stem.
    for (const py::Str& value : choice.matched) {
      append_unique(choice.named_texts, reverse.kind == "base" ? stem_of(value) : value);
    }
    choice.several = choice.matched.size() >= 2 && reverse.kind == "exact";
    if (choice.several) {
      choice.requested = py::Str("、").join(choice.matched);
    } else if (choice.matched.size() == 1) {
      // Only the stem of one authorised value stands in the question. That is the value only when
      // nothing else was named: 「星禾-德国」 is no request for 星禾-日本.
      const py::Str stem = stem_of(choice.matched.front());
      if (reverse.kind == "base" && (!requested.empty() || nq_.contains(normalize_(stem) + "-"))) {
        return asked(no_unique_member(label_, requested.or_text(stem), choice.matched));
      }
      choice.requested = choice.matched.front();
    } else {
      choice.requested = shared_prefix(choice.matched);
    }
    return choice;
  }

  // The ask of a choice that did not settle on one value, or that excludes what it names.
  std::optional<py::Str> objection(const Choice& choice) const {
    if (choice.matched.size() != 1 && !choice.several) {
      return no_unique_member(label_, choice.requested, hint(choice.requested, choice.matched));
    }
    for (const py::Str& text : choice.named_texts) {
      if (negated(text)) return exclusion_unsupported(label_, text);
    }
    return std::nullopt;
  }

 private:
  static Choice asked(const py::Str& message) { return {.ask = message}; }

  // The row's normaliser may rewrite a value (九部 becomes 9部) but not the question around it, so
  // the value is also looked for as the question writes it.
  bool negated(const py::Str& text) const {
    return every_occurrence_negated(nq_, normalize_(text)) ||
           every_occurrence_negated(normalize_component_value(stage_.query),
                                    normalize_component_value(text));
  }

  std::vector<py::Str> equal_to(const py::Str& wanted) const {
    const py::Str target = normalize_(wanted);
    std::vector<py::Str> found;
    for (const py::Object& value : values_) {
      if (normalize_(value.str()) == target) found.push_back(value.str());
    }
    return found;
  }

  // The candidates an ask shows: the matches, else the authorised values that contain the text.
  std::vector<py::Str> hint(const py::Str& wanted, std::vector<py::Str> found) const {
    // The row's normaliser rewrites a whole numbered department only (一部 becomes 1部, 销售一部
    // stays), so the text as written is looked for too.
    const py::Str target = normalize_(wanted);
    const py::Str written = normalize_component_value(wanted);
    if (found.empty() && !target.empty()) {
      for (const py::Object& value : values_) {
        if (normalize_(value.str()).contains(target) ||
            normalize_component_value(value.str()).contains(written)) {
          found.push_back(value.str());
        }
      }
    }
    if (found.size() > HINT_CANDIDATES) found.resize(HINT_CANDIDATES);
    return found;
  }

  // A numbered department stands for the longest authorised name around it (销售一部, not 一部),
  // or else for the name written after the label.
  py::Str widened(const py::Str& extracted) const {
    if (!spec_.is_department()) return extracted;
    const auto within_label = department_label_.find(extracted);
    py::Str best = within_label
                       ? last_list_item(department_label_.head(*within_label + extracted.size()))
                       : extracted;
    for (const py::Object& item : values_) {
      const py::Str value = item.str();
      if (value.size() > best.size() && value.contains(extracted) && stage_.query.contains(value)) {
        best = value;
      }
    }
    return best;
  }

  const Stage& stage_;
  const ComponentSpec& spec_;
  py::Str label_;
  py::List values_;
  TextFunction normalize_;
  py::Str nq_;
  py::Str department_label_;
};

void Stage::resolve_row(const ComponentSpec& spec, bool labeled_only) {
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (record.is<py::Dict>() && record.get("field_name") == py::Str(spec.field_name)) return;
  }
  const py::Str label = spec.label_zh;
  const py::Str requested = spec_extract(spec, query, labeled_only, consumed);
  const LabeledValue labelled = labeled_value_match(query, spec.label_terms);
  const py::Str department_label = spec.is_department() ? labelled_department(query) : py::Str();
  const bool enumerated = labelled.list && !requested.empty() && requested == labelled.value;

  // Several values of one component, each to be resolved: numbered departments, or codes.
  std::vector<py::Str> listed;
  if (spec.is_department()) {
    listed = numbered_departments(query);
  } else if (!labeled_only && labelled.value.empty() && !requested.empty()) {
    listed = patterned_values(spec, query, consumed);
  }
  if (listed.size() < 2) listed.clear();

  if (labeled_only && requested.empty()) return;
  if (requested.empty() && !spec.reverse_lookup) return;
  const auto component = lookup_component(execution, spec.field_name, adapter);
  if (!component) {
    // A value written after its label is a filter the user asked for, and this dataset cannot
    // apply it; an unlabelled guess is no request.
    const bool named_by_label = !labelled.value.empty() || !department_label.empty();
    if (named_by_label && !requested.empty()) {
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

  const RowResolution row(*this, spec, enumeration.values, department_label);
  const Choice choice = !listed.empty()                     ? row.listed(listed)
                        : !requested.empty() && !enumerated ? row.direct(requested)
                                                            : row.reverse(requested);
  if (choice.nothing) return;
  if (const auto message = choice.ask ? choice.ask : row.objection(choice)) {
    ask(contract, execution, *message);
    return;
  }
  if (labelled.value.empty() && auto_enum) {
    for (const py::Str& value : choice.matched) {
      const std::vector<py::Str> labels = cross_field_candidates(spec, value);
      if (labels.size() < 2) continue;
      ask(contract, execution,
          quoted(value) + "同时是" + quoted_list(labels) +
              "的授权值，无法确定你要按哪个字段筛选；请指明字段，例如「" + labels.front() + "是" +
              value + "」。");
      return;
    }
  }
  write_filter(contract, execution, spec, choice.requested, choice.matched, choice.several);
  consume(choice.requested, choice.matched);
}

}  // namespace

py::List auto_enum_platform_values(const py::Object& enum_fn, const py::Object& table_id) {
  if (enum_fn.is_none() || table_id.is_none() || table_id == py::Str("")) return py::List();
  py::Object result;
  try {
    result = enum_fn(table_id, py::Str("platform_name"), py::arg("limit") = PLATFORM_ENUM_LIMIT);
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    return py::List();
  }
  return clean_values(result);
}

py::List auto_enum_component_values(const py::Object& enum_fn, const py::Object& table_id,
                                    const py::Str& field_name, std::vector<py::Str>* errors) {
  if (enum_fn.is_none() || table_id.is_none() || table_id == py::Str("") || field_name.empty()) {
    return py::List();
  }
  py::Object result;
  try {
    result = enum_fn(table_id, field_name, py::arg("limit") = COMPONENT_ENUM_LIMIT);
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    if (errors != nullptr) {
      errors->push_back((error.type_name() + ": " + error.message()).head(ERROR_SUMMARY_LENGTH));
    }
    return py::List();
  }
  return clean_values(result);
}

py::Dict resolve_component_filters(const py::Dict& contract, const py::Str& query,
                                   const py::Object& enum_fn, bool auto_enum,
                                   const py::Object& adapter) {
  if (!is_planned(contract)) return contract;
  const auto execution = contract.get("execution_ref").try_as<py::Dict>();
  if (!execution) return contract;
  Stage stage{contract, *execution, query, enum_fn, auto_enum, adapter, py::Dict(), py::Set(), {}};
  if (stage.ask_for_unread_values()) return contract;
  stage.resolve_asins();
  const py::Dict scope = dict_at(*execution, "time_scope");
  for (const char* key : {"start", "end", "comparison_start", "comparison_end"}) {
    const py::Object value = scope.get(key);
    if (value.truthy()) stage.consumed.add(normalize_component_value(value.str()));
  }
  for (const ComponentSpec& spec : enum_component_specs()) {
    const py::Str value = labeled_value_match(query, spec.label_terms).value;
    if (!value.empty()) stage.shielded.push_back(value);
  }
  for (const py::Str& keyword : currency_keywords_in(query)) stage.shielded.push_back(keyword);
  for (const bool labeled_only : {true, false}) {
    for (const ComponentSpec& spec : enum_component_specs()) {
      if (!is_planned(contract)) return contract;
      stage.resolve_row(spec, labeled_only);
    }
  }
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
