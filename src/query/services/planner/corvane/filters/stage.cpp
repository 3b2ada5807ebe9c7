/*
 * Turns what the question names into filters of the plan: ASINs by their written form, and members
 * of a component by comparison with the values the account may see. A reading that settles is
 * written into the contract and the execution; one that does not ends in an ask, a block or, where
 * nothing was named, silence. The rows depend on their order, since text that one has taken goes
 * into `reading.consumed`, which later extraction is given, and a field already resolved is passed
 * over. Enumerated values are shared through `cache`, so several rows can look at one component
 * without enumerating it again.
 */
#include "stage.h"

#include "../contract/lacking_fields.h"
#include "../text.h"
#include "asins.h"
#include "exclusions.h"
#include "extension/algorithm.h"
#include "follow_ups.h"
#include "lists.h"
#include "lookup.h"
#include "outcomes.h"
#include "resolution.h"
#include "value_ends.h"

namespace kelvra::corvane {
namespace {

// The labelled country, or the countries written one after another after the label (国家：美国
// 日本), and each other authorised one that a clause of its own adds after the question (国家：
// 日本 上周销量 美国呢), which is asked of as the labelled one is; empty where the label names
// one country and no clause adds another.
std::vector<Mention> labelled_countries(const py::Str& query, const py::Str& labelled,
                                        const py::List& values, TextFunction normalize) {
  std::vector<py::Str> known;
  for (const py::Object& value : values) known.push_back(value.str());
  std::vector<Mention> items;
  // A run after the label wins: the follow-up clauses are looked at only where it gives nothing.
  for (const py::Str& item : run_of_known(labelled, known, normalize)) items.push_back({item, {}});
  if (!items.empty()) return items;
  const py::Str written = normalize(labelled);
  for (const py::Str& other : known) {
    // Compared in normalised form, so that another spelling of the labelled country is not taken
    // for a second one.
    if (normalize(other) == written) continue;
    if (!follow_ups(query, {labelled, other}).empty()) items.push_back({other, {}});
  }
  // The labelled country goes first, and one added country already makes two items, the number
  // from which resolve_row reads them as a list.
  if (!items.empty()) items.insert(items.begin(), Mention{labelled, {}});
  return items;
}

}  // namespace

// The result is stored even when it is empty, with its error texts under a key of three parts
// beside the values' key of two. A failed enumeration is therefore not called again for the same
// table and field, and a later row still gets the reason for it.
Stage::Enumeration Stage::enumerate(const py::Dict& component, const char* field_name) {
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

// The queried dataset is tried first. With `auto_enum` off the result is an empty enumeration, not
// none, so a caller can still tell that the component exists.
std::optional<Stage::Enumeration> Stage::enumerate_anywhere(const ComponentSpec& spec) {
  auto component = lookup_component(execution, spec.field_name, adapter);
  if (!component) component = lookup_component_anywhere(spec.field_name, adapter);
  if (!component) return std::nullopt;
  return auto_enum ? enumerate(*component, spec.field_name) : Enumeration{};
}

std::vector<py::Str> Stage::cross_field_candidates(const ComponentSpec& owner,
                                                   const py::Str& value) {
  const py::Str normalized = normalize_component_value(value);
  // The owner's label is there from the start, so one label means no rival; resolve_row asks from
  // two on.
  std::vector<py::Str> labels{py::Str(owner.label_zh)};
  for (const ComponentSpec& row : enum_component_specs()) {
    if (row.field_name == std::string_view(owner.field_name) || row.value_pattern == nullptr)
      continue;
    // Looked up in the queried dataset alone: a field that cannot be filtered here is no rival
    // reading. One whose enumeration fails has no values and so does not count either.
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

void Stage::consume(const Choice& choice) {
  reading.consumed.add(choice.requested);
  // Where the choice leaves members out, those are what it took from the question, and `matched`
  // is not marked.
  for (const py::Str& value : choice.excluded.empty() ? choice.matched : choice.excluded)
    reading.consumed.add(value);
  for (const py::Str& text : choice.named_texts) reading.consumed.add(text);
  extend(written, choice.named_texts);
}

// Only the first error is shown, and the user is told that a retry will not help. Without any
// error, which is also the case when `auto_enum` is off, the message asks for one retry instead.
void Stage::block_unenumerated(const py::Str& label, const py::Str& requested,
                               const std::vector<py::Str>& errors) {
  const py::Str shown = requested.empty() ? py::Str() : quoted(requested);
  if (!errors.empty()) {
    block(
        contract, execution, "blocked", "enum_failed", "report_component_enum_defect",
        label + shown + "的授权枚举调用失败（" + errors.front() +
            "），重试无效——通常是该筛选组件的元数据配置异常，请提交反馈由平台侧核查；已阻止扩大为全范围查询。");
  } else {
    block(contract, execution, "blocked", "enum_unavailable", "retry_component_permission_enum",
          py::Str("当前未能枚举") + label + shown +
              "的授权原值，已阻止扩大为全范围查询；请原样重试一次。");
  }
}

void Stage::resolve_asins() {
  const std::vector<py::Str> values = extract_asin_values(query);
  // Marked before any return below, so that an ASIN is not read again as another field's code even
  // when it ends in an ask or in no filter.
  for (const py::Str& value : values) reading.consumed.add(value);
  if (values.empty()) return;
  if (!dataset_has_field(execution, "asin", adapter)) {
    std::vector<py::Str> strict;
    // Without an asin field, only values that pass the strict test are worth an ask; looser ones
    // are dropped quietly.
    for (const py::Str& value : values) {
      if (is_strict_asin(value)) strict.push_back(value);
    }
    if (!strict.empty()) ask(contract, execution, no_unique_member("ASIN", strict, {}));
    return;
  }
  if (!execution.get("query_template").is<py::Dict>()) return;
  // Folded to half-width capitals, so that the refusals read the same however the letters were
  // typed.
  const Refusals refused(query.nfkc().upper());
  std::vector<py::Str> left_out;
  std::vector<py::Str> named;
  for (const py::Str& value : values) {
    if (refused.refuses_wholly(value)) {
      left_out.push_back(value);
    } else if (refused.refuses(value)) {
      // Refused in one place and asked for in another: the first such ASIN ends the reading,
      // whatever the others say.
      ask(contract, execution, excluded_and_asked("ASIN", value));
      return;
    } else {
      named.push_back(value);
    }
  }
  // Once an ASIN is refused, the filter at the end is not reached. Named ones beside it lead to an
  // ask; refused ones alone are first checked for doubt, and only then does leave_out_asin_rows
  // get to work on the plan. If it cannot, the first of them is asked about.
  if (!left_out.empty()) {
    if (!named.empty()) {
      ask(contract, execution, excluded_and_named("ASIN", named, left_out));
    } else if (const auto besides =
                   doubted_refusal_ask(query, py::Str("ASIN"), left_out, refused)) {
      ask(contract, execution, *besides);
    } else if (leave_out_asin_rows(contract, execution, query, left_out)) {
      asin_rows_left_out = true;
    } else {
      ask(contract, execution, excluded_unlisted("ASIN", left_out.front()));
    }
    return;
  }
  if (const auto taken_in = taken_in_ask(query, py::Str("ASIN"), values)) {
    ask(contract, execution, *taken_in);
    return;
  }
  // One ASIN gives "=" with the bare text, two give "in" with a list, and both are told as one
  // text joined by 、.
  const bool single = values.size() == 1;
  const py::Object resolved =
      single ? py::Object(values.front()) : py::Object(py::List::from(values));
  const py::Str joined = py::Str("、").join(values);
  // No enumeration stands behind this filter: the strategy recorded says that the value was taken
  // by its format.
  record_resolution(
      contract, execution,
      py::Dict{{"field", "asin"}, {"operator", single ? "=" : "in"}, {"value", resolved}},
      py::Dict{{"field_name", "asin"},
               {"label_zh", "ASIN"},
               {"requested_value", joined},
               {"resolved_value", single ? resolved : py::Object(py::List::from(values))},
               {"match_strategy", "asin_literal_format"}},
      py::Str(ASIN_LITERAL_ZH) + joined + "。");
}

// A value of a field that the queried dataset cannot filter is asked about when the account may see
// it in that field elsewhere: 「库存快照里九部的可售库存」 must not run over every department.
void Stage::ask_if_field_missing(const ComponentSpec& spec, const Choice& choice) {
  if (choice.nothing || choice.matched.empty()) return;
  const py::Str dataset = dict_at(contract, "model_view").get("dataset_name_zh").text();
  ask(contract, execution, field_missing(spec.label_zh, choice.matched, dataset));
}

void Stage::resolve_row(const ComponentSpec& spec, bool labeled_only) {
  // The first pass to resolve a field wins, so the second cannot write another filter over it.
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (record.is<py::Dict>() && record.get("field_name") == py::Str(spec.field_name)) return;
  }
  const py::Str label = spec.label_zh;
  planner::Spans periods;
  py::Str requested;
  LabeledValue labelled;
  py::Str department_label;
  bool enumerated = false;
  // Everything that depends on the period spans is read here together, because it is read anew
  // when a span is given up further down. `choose` refers to the same variables and so sees the
  // newer reading.
  const auto read_with = [&](const planner::Spans& kept) {
    periods = kept;
    requested = spec_extract(spec, query, labeled_only, reading.consumed, periods);
    labelled = labeled_value_match(query, spec.label_terms, periods);
    department_label = spec.is_department() ? labelled_department(query, periods) : py::Str();
    enumerated = labelled.list && !requested.empty() && requested == labelled.value;
  };
  read_with(reading.periods);

  // Several values of one component, each to be resolved: numbered departments, or codes.
  std::vector<Mention> listed;
  if (spec.is_department()) {
    listed = numbered_departments(query);
  } else if (!labeled_only && labelled.value.empty() && !requested.empty()) {
    for (const py::Str& code : patterned_values(spec, query, reading.consumed))
      listed.push_back({code, {}});
  }
  // A single item is no list and goes the ordinary way: one code alone is resolved through
  // `requested`.
  if (listed.size() < 2) listed.clear();
  const auto choose = [&](const py::List& values) {
    const RowResolution row(reading, spec, values, department_label);
    // Every item of a list after the label must settle: 「渠道是远川-美国、星禾-美国」 filters both
    // or asks. The countries of a list are read as countries, codes and regions instead.
    std::vector<Mention> items;
    if (listed.empty() && !labelled.value.empty() && !spec.marketplace) {
      for (const py::Str& item :
           labelled_list(query, spec.label_terms, values, spec.normalizer(), periods))
        items.push_back({item, {}});
    } else if (listed.empty() && !labelled.value.empty()) {
      items = labelled_countries(query, labelled.value, values, spec.normalizer());
    }
    // The order is the precedence: numbered departments or codes, then two or more labelled items,
    // then the text extracted. What is left for the reverse reading is a question with nothing
    // extracted, or a labelled list that was extracted whole but did not split into two items.
    Choice choice = !listed.empty()                     ? row.listed(listed)
                    : items.size() >= 2                 ? row.labelled(items)
                    : !requested.empty() && !enumerated ? row.direct(requested)
                                                        : row.reverse(requested);
    if (!choice.nothing && !choice.ask) choice.ask = row.objection(choice);
    return choice;
  };

  if (labeled_only && requested.empty()) return;
  // Both returns come before any lookup, so a row with nothing to resolve costs no enumeration.
  if (requested.empty() && !spec.reverse_lookup) return;
  const auto component = lookup_component(execution, spec.field_name, adapter);
  if (!component) {
    if (const auto elsewhere = lookup_component_anywhere(spec.field_name, adapter);
        elsewhere && auto_enum) {
      const Enumeration enumeration = enumerate(*elsewhere, spec.field_name);
      if (!enumeration.values.empty()) ask_if_field_missing(spec, choose(enumeration.values));
      // If the plan no longer stands at planned, it is left so, and the same value is not asked
      // about a second time.
      if (!is_planned(contract)) return;
    }
    // A value written after its label, or a code of the field's shape, is a filter the user asked
    // for, and this dataset cannot apply it; an unlabelled name is no request. A code that a field
    // word introduces is asked about under that word, once every field has had its turn.
    const bool named_by_label = !labelled.value.empty() || !department_label.empty();
    const bool coded = spec.value_pattern != nullptr && !introduces(phrases, requested) &&
                       !is_slot_wording(requested);
    if ((named_by_label || coded) && !requested.empty()) {
      ask(contract, execution,
          member_of_lacking_field_zh(label, requested, account_fields(adapter))
              .value_or(no_unique_member(label, requested, {})));
    }
    return;
  }
  const Enumeration enumeration =
      auto_enum ? enumerate(*component, spec.field_name) : Enumeration{};
  // Silent only when nothing was extracted and nothing failed. After an error the plan is blocked
  // even without a requested text, since it cannot be known whether the question names a member.
  if (enumeration.values.empty() && requested.empty() && enumeration.errors.empty()) return;
  if (enumeration.values.empty()) {
    block_unenumerated(label, requested, enumeration.errors);
    return;
  }

  // 品牌：本月精选: a member that the account holds is read whole, though a period's words spell
  // it.
  if (const py::Str& folded = reading.consumed.reading(); folded.size() == query.size()) {
    // Spans are offsets into the question, so the folded text serves only at equal length. When a
    // period is dropped, the readings made with it are out of date and must be made again before
    // `choose` runs.
    if (planner::Spans kept = periods_beside_members(folded, periods, enumeration.values);
        kept.size() != periods.size())
      read_with(kept);
  }
  const Choice choice = choose(enumeration.values);
  // Done before the return for an empty choice, so that a refused member the account cannot see is
  // disclosed even when no filter follows. Members that did settle are still filtered below.
  if (!choice.unseen.empty()) {
    disclose(contract, {absent_refusal_zh(label, choice.unseen, enumeration.values)});
    for (const py::Str& member : choice.unseen) {
      reading.consumed.add(member);
      unseen_refused.push_back(normalize_component_value(member));
    }
    extend(written, choice.unseen);
  }
  if (choice.nothing) return;
  if (choice.ask) {
    ask(contract, execution, *choice.ask);
    return;
  }
  // A label settles the field, so only unlabelled values are checked. If a code is held by this
  // field and one other, two labels come back and the user is asked which is meant. The
  // `auto_enum` test is needed here because `enumerate` does not look at it itself.
  if (labelled.value.empty() && auto_enum) {
    for (const py::Str& value : choice.excluded.empty() ? choice.matched : choice.excluded) {
      const std::vector<py::Str> labels = cross_field_candidates(spec, value);
      if (labels.size() < 2) continue;
      ask(contract, execution, several_fields(value, labels));
      return;
    }
  }
  if (choice.excluded.empty()) {
    write_filter(contract, execution, spec, choice.requested, choice.matched, choice.several);
  } else {
    write_left_out(contract, execution, spec, choice.requested, choice.excluded, choice.matched);
  }
  disclose(contract, choice.shorthands);
  // Last, after the returns for an ask: the choice's text counts as taken only once its filter is
  // written.
  consume(choice);
}

}  // namespace kelvra::corvane
