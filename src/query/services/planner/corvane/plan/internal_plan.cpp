#include "internal_plan.h"

#include "../../common/figures.h"
#include "../../common/metric_words.h"
#include "../../common/rules.h"
#include "../contract/ranks.h"
#include "../services.h"
#include "../text.h"
#include "component_lookup.h"
#include "platform_scope.h"
#include "readiness.h"
#include "unsplit_platform.h"

namespace kelvra::corvane {
namespace {

// What one call plans over, once readiness has settled the adapter.
struct Planning {
  py::Object adapter;
  py::Str query;
  py::Tuple requested_fields;
  py::List cards;
  py::Dict rules;  // validated
  py::Object top_n;

  py::Dict select(bool recommend_default_dataset) const {
    const py::Object selection = recommend_default_dataset
                                     ? planner.call("plan_query", query, cards, rules, top_n)
                                     : planner.call("plan_query", query, cards, rules, top_n,
                                                    py::arg("recommend_default_dataset") = false);
    return selection.as<py::Dict>();
  }

  // Where the question reads a metric term of the rules or a domain word that names a figure of
  // its own, whether or not a field of the chosen dataset carries it.
  planner::Spans metric_terms() const {
    const planner::Rules read = planner::read_rules(rules, planner::METRIC_TERMS);
    const planner::Text question = planner::normalized(query);
    planner::Spans spans;
    for (const planner::Term& term : read.metric_terms) {
      extend(spans, planner::term_spans(term.match, question));
    }
    // Domain words of the rules that name a figure themselves (库龄, 毛利): the rules keep them
    // as domain words, where they choose the dataset, and a metric term may not hide one. A term
    // inside a word that only implies a figure (占比 with none named) is no figure.
    const std::vector<planner::FigureHit> hits = planner::figure_words(question);
    std::erase_if(spans, [&](const planner::Span& span) {
      return std::ranges::any_of(hits, [&](const planner::FigureHit& hit) {
        return hit.figure->cue && inside(span, hit.span);
      });
    });
    for (const planner::FigureHit& hit : hits) {
      if (hit.figure->word == hit.figure->label) spans.push_back(hit.span);
    }
    return spans;
  }

  // The whole words that the metric terms of the rules stand in (退货率, 广告花费): what an ask
  // about a figure that no dataset holds quotes back.
  planner::Spans metric_words() const {
    const planner::Rules read =
        planner::read_rules(rules, planner::METRIC_TERMS | planner::DOMAINS | planner::TERMS);
    const planner::Text question = planner::normalized(query);
    planner::Spans terms, domain_words;
    for (const planner::Term& term : read.metric_terms) {
      extend(terms, planner::term_spans(term.match, question));
    }
    for (const planner::Domain& domain : read.domains) {
      for (const planner::Term& term : domain.record.terms) {
        extend(domain_words, planner::term_spans(term.match, question));
      }
    }
    return planner::metric_words(question, terms, domain_words);
  }

  // Where the question reads a word that the rules give a domain, a platform, an ad type or a
  // grain by, whatever value it chose.
  planner::Spans vocabulary() const {
    const planner::Rules read = planner::read_rules(
        rules, planner::DOMAINS | planner::SLOTS | planner::TERMS | planner::PATTERNS);
    const planner::Text question = planner::normalized(query);
    planner::Spans spans;
    const auto record = [&](const planner::Record& words) {
      for (const planner::Term& term : words.terms) {
        extend(spans, planner::term_spans(term.match, question));
      }
      for (const planner::Term& pattern : words.patterns) {
        extend(spans, planner::literal_spans(pattern.match, question));
      }
    };
    for (const planner::Domain& domain : read.domains) record(domain.record);
    for (const planner::Slot& slot : read.slots) {
      for (const planner::SlotValue& value : slot.values) record(value.record);
    }
    return spans;
  }

  // Where the question reads a term of a domain (出单, 断货, 退货, asin).
  planner::Spans domain_words() const {
    const planner::Rules read = planner::read_rules(rules, planner::DOMAINS | planner::TERMS);
    const planner::Text question = planner::normalized(query);
    planner::Spans spans;
    for (const planner::Domain& domain : read.domains) {
      for (const planner::Term& term : domain.record.terms) {
        extend(spans, planner::term_spans(term.match, question));
      }
    }
    return spans;
  }

  // The selection, and the guidance of its first candidate; a recommended default dataset whose
  // guidance asks is dropped for a selection without it.
  std::pair<py::Dict, std::optional<py::Dict>> choose() const {
    py::Dict selection = select(true);
    std::optional<py::Dict> guidance = guidance_of(selection);
    if (selection.get("default_dataset_recommendation").truthy() && guidance &&
        is_text(guidance->get("guidance_status"), "clarify_required")) {
      selection = select(false);
      guidance = guidance_of(selection);
    }
    return {selection, guidance};
  }

  // The field guidance of the first candidate of a ready selection.
  std::optional<py::Dict> guidance_of(const py::Dict& selection) const {
    if (selection.get("planner_status") != py::Str("candidate_ready")) return py::None;
    const py::Object candidates = selection.get("dataset_candidates", py::List());
    if (!candidates.truthy()) return py::None;
    const py::Object guidance = dataset_guidance.call(
        "build_guidance", adapter, candidates.item(0).item("dataset_alias"),
        py::arg("query") = query, py::arg("requested_fields") = requested_fields);
    if (guidance.is_none()) return py::None;
    return guidance.as<py::Dict>();
  }
};

}  // namespace

py::Str next_action(const py::Dict& selection, const std::optional<py::Dict>& guidance,
                    const py::Dict& platform_scope) {
  if (!is_text(selection.at("planner_status"), "candidate_ready") || !guidance) {
    return "ask_user_for_clarification";
  }
  const py::Object guidance_status = guidance->get("guidance_status");
  if (is_text(guidance_status, "clarify_required")) return "ask_user_for_field_clarification";
  if (is_text(guidance_status, "permission_enum_only")) return "permission_enum_lookup_only";
  if (!platform_scope.at("requires_permission_enum_validation").truthy()) return "construct_query";

  const py::Object status = platform_scope.get("enum_resolution").or_else(py::Dict()).get("status");
  if (is_text(status, "not_applicable")) return "block_platform_scope_unsupported";
  const py::Object lookup = platform_scope.get("component_lookup").or_else(py::Dict());
  if (!lookup.get("guidance_status").is_one_of({"permission_enum_only", "ready"})) {
    return "block_platform_filter_missing_component";
  }
  if (is_text(status, "required")) return "query_platform_permission_enum";
  if (is_text(status, "resolved")) return "construct_query";
  if (is_text(status, "no_authorized_overlap")) return "block_platform_scope_not_authorized";
  return "block_platform_enum_ambiguous";
}

InternalPlan plan_question(const py::Object& adapter, const py::Str& query,
                           const RequestedFields& requested_fields,
                           const py::Object& authorized_platform_values,
                           const std::optional<py::Dict>& rules, const py::Object& top_n,
                           const py::Object& refresh_fn) {
  const Readiness readiness = ensure_ready_adapter(adapter, refresh_fn);
  if (!readiness.ready) return {refresh_contract("refresh_failed")};

  const py::Object given_rules = rules ? py::Object(*rules) : load_rules_resource();
  const py::Dict validated = schema.call("validate_rules", given_rules).as<py::Dict>();
  const py::List cards = py::List::of(planner.call("load_authorized_cards", readiness.adapter));
  const Planning planning{readiness.adapter, query, requested_fields.items, cards,
                          validated,         top_n};

  auto [selection, guidance] = planning.choose();
  py::Dict scope =
      platform_scope(selection, given_rules.as<py::Dict>(), authorized_platform_values, query);
  // 亚马逊 on an account whose rows are all Amazon's: the dataset is chosen without the word.
  std::optional<py::Str> unsplit_zh;
  if (const auto masked = query_without_amazon(query, selection, scope, cards, validated)) {
    Planning without = planning;
    without.query = *masked;
    auto [again, again_guidance] = without.choose();
    unsplit_zh = unsplit_amazon_zh(query, again, cards, validated);
    if (unsplit_zh) {
      selection = again;
      guidance = again_guidance;
      scope = platform_scope(selection, given_rules.as<py::Dict>(), authorized_platform_values,
                             *masked);
    }
  }
  // 不含京东 on an account whose rows are all Amazon's: the refusal leaves out no row.
  planner::Spans refusals_read;
  if (const auto unheld =
          query_without_unheld_refusals(query, selection, scope, cards, validated)) {
    Planning without = planning;
    without.query = unheld->query;
    auto [again, again_guidance] = without.choose();
    if (is_text(again.get("planner_status"), "candidate_ready")) {
      selection = again;
      guidance = again_guidance;
      scope = platform_scope(selection, given_rules.as<py::Dict>(), authorized_platform_values,
                             unheld->query);
      unsplit_zh = unheld->disclosure_zh;
      refusals_read = unheld->read;
    }
  }
  const py::Object candidates = selection.get("dataset_candidates", py::List());
  if (is_text(selection.at("planner_status"), "candidate_ready") && candidates.truthy() &&
      scope.at("requires_permission_enum_validation").truthy()) {
    scope.set(
        "component_lookup",
        platform_component_lookup(readiness.adapter,
                                  candidates.item(0).item("dataset_alias").as<py::Str>(), query));
  }

  py::Dict plan{{"contract", INTERNAL_CONTRACT},
                {"query_execution_allowed", false},
                {"data_state", "ready"},
                {"metadata_source", "backend_query_metadata"},
                {"upgrade_performed_this_call", readiness.refreshed},
                {"metadata_fingerprint", readiness.adapter.call("fingerprint")},
                {"metadata_version", ""},
                {"selection", selection},
                {"selected_dataset_guidance", guidance},
                {"requested_platform_scope", scope},
                {"next_action", next_action(selection, guidance, scope)}};
  if (unsplit_zh) plan.set("unsplit_platform_zh", *unsplit_zh);
  // 沃尔玛上月销售额, 亚马逊美国和沃尔玛对比: what the account's rows are, for the ask about the
  // platform that no dataset covers.
  if (!candidates.truthy() && dict_at(selection, "slots").contains("platform")) {
    if (const auto platform = account_platform_zh(cards, validated))
      plan.set("account_platform_zh", *platform);
  }
  check_output_size(plan);
  planner::Spans vocabulary = planning.vocabulary();
  extend(vocabulary, refusals_read);
  return {plan, planning.metric_terms(), planning.metric_words(), std::move(vocabulary),
          planning.domain_words()};
}

py::Dict build_corvane(const py::Object& adapter, const py::Str& query,
                       const RequestedFields& requested_fields,
                       const py::Object& authorized_platform_values,
                       const std::optional<py::Dict>& rules, const py::Object& top_n,
                       const py::Object& refresh_fn) {
  const KeptRanks kept_ranks;
  return plan_question(adapter, planner::read_question_text(query).text, requested_fields,
                       authorized_platform_values, rules, top_n, refresh_fn)
      .plan;
}

}  // namespace kelvra::corvane
