/*
 * Scores each intent of a catalog against the question, ranks those that reach the minimum, and
 * returns the ones close to the best. One close intent is selected outright; two or more leave the
 * selection empty and ask for the user's choice. With no usable catalog or no match, the answer is
 * a fallback that carries keywords for a local search. The work takes two passes over the entries,
 * since an intent embedded in another table is routed through an index that must be complete
 * first.
 */
#include "catalog.h"

#include <algorithm>
#include <limits>

#include "scoring.h"

namespace kelvra::intents {
namespace {

constexpr const char* MATCHED_INSTRUCTION =
    "后续构造查询时必须优先遵循 selected.intent_constraints 中的业务口径、规则和约束，再执行 "
    "query_metadata 字段校验；若约束与硬性查询铁律冲突，以硬性铁律为准。";
constexpr const char* FALLBACK_INSTRUCTION =
    "catalog 未命中时应静默回退到本地关键词搜索，再按候选数量进行结构化确认。";
constexpr const char* EMBEDDED = "embedded_intent";
// Each of these keys is present in the constraints, as an empty list if the intent lacks it. The
// rule keys below are copied only where the intent has them.
constexpr const char* LIST_CONSTRAINTS[] = {
    "recommended_dimensions", "recommended_metrics", "select_columns",
    "hard_constraints",       "avoid_when",          "clarify_when"};
constexpr const char* RULE_KEYS[] = {"query_rules",       "rules",       "constraints",
                                     "query_constraints", "field_rules", "filter_rules",
                                     "metric_rules"};

struct Options {
  std::int64_t min_score;
  std::int64_t ambiguous_delta;
};

// Scores are small, so an integer beyond 64 bits compares with them as its bound would.
std::int64_t bounded(const py::Object& value) {
  return py::Int::of(value).clamp(std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max());
}

// Missing or falsy options mean the defaults, 30 and 20.
Options options_of(const py::Object& options) {
  if (!options.truthy()) return {DEFAULT_MIN_SCORE, DEFAULT_AMBIGUOUS_DELTA};
  const Options read{bounded(options.attr("min_score")), bounded(options.attr("ambiguous_delta"))};
  // The best intent lies 0 points from itself, so a negative delta would shut out even that one
  // and leave no candidate to select.
  if (read.ambiguous_delta < 0) {
    throw py::Error(py::ValueError, "ambiguous_delta 不能小于 0");
  }
  return read;
}

// Only None is replaced: an empty string, a zero or an empty list given by the catalog stays as it
// is.
py::Object or_default(const py::Object& value, const py::Object& fallback) {
  return value.is_none() ? fallback : value;
}

py::Dict intent_constraints(const py::Dict& intent) {
  const py::Object scenario = intent.get("scenario_description");
  py::Dict constraints{
      {"scenario_description", scenario.truthy() ? scenario : intent.get("scenario")},
      {"notes", intent.get("notes")},
      {"default_filters", or_default(intent.get("default_filters"), py::List())},
      {"comparison_strategy", or_default(intent.get("comparison_strategy"), py::Dict())}};
  for (const char* key : LIST_CONSTRAINTS) {
    constraints.set(key, or_default(intent.get(key), py::List()));
  }
  py::Dict extra_rules;
  for (const char* key : RULE_KEYS) {
    if (const auto value = intent.find(key)) extra_rules.set(key, *value);
  }
  constraints.set("extra_rules", extra_rules);
  return constraints;
}

// The sort keys are kept beside the candidate, so that ranking need not read them back out of the
// Python dict.
struct Ranked {
  py::Dict candidate;
  std::int64_t score;
  py::Int priority;
  py::Str code;
};

// Entries by the integer of their table id. An id that is no integer is not indexed, so that an
// intent without a target can never be routed to an unrelated dataset.
using TableIndex = std::vector<std::pair<py::Int, py::Dict>>;

std::optional<py::Dict> find(const TableIndex& index, const py::Int& id) {
  // Searched from the back, so that of several entries with the same table id the last one in the
  // catalog wins.
  for (auto entry = index.rbegin(); entry != index.rend(); ++entry) {
    if (entry->first == id) return entry->second;
  }
  return py::None;
}

// Name, score, reasons and constraints come from the intent itself; only the dataset's alias, id
// and name may come from another entry. An embedded intent of table 12 with execution_dataset_id
// 40 is given the dataset of entry 40 and embedded_from_table_id 12. If the target is missing, no
// integer or not in the index, the intent keeps its own dataset and embedded_from_table_id stays
// None.
py::Dict candidate(const py::Dict& intent, const IntentScore& scored, const TableIndex& index) {
  const py::Object routing = intent.get("routing_status");
  const py::Str routing_status = routing.truthy() ? routing.str() : py::Str("direct_intent");
  py::Dict execution = intent;
  py::Object embedded_from = py::None;
  if (routing_status == EMBEDDED) {
    const py::Object target_id = intent.get("execution_dataset_id");
    const auto target = target_id.is_none() ? std::nullopt : integer_of(target_id);
    if (const auto host = target ? find(index, *target) : std::nullopt) {
      execution = *host;
      embedded_from = safe_int(intent.get("table_id"));
    }
  }
  return {{"intent_code", intent.get("intent_code").text()},
          {"intent_name", intent.get("intent_name").text()},
          {"dataset_alias", execution.get("dataset_alias")},
          {"table_id", execution.get("table_id")},
          {"dataset_name", execution.get("dataset_name")},
          {"priority", safe_int(intent.get("priority"))},
          {"score", scored.score},
          {"matched_terms", scored.matched_terms},
          {"reason", py::Str("；").join(py::Object(scored.reasons))},
          {"intent_constraints", intent_constraints(intent)},
          {"routing_status", routing_status},
          {"embedded_from_table_id", embedded_from}};
}

// A question without a token, such as a single ideograph or punctuation alone, gives itself,
// stripped, as the only keyword, so the list is never empty.
py::List fallback_keywords(const py::Str& query) {
  const std::vector<Text> found = tokens(normalized(query));
  if (found.empty()) return py::List{query.strip()};
  return py::List::from(found, [](const Text& token) { return py::Str(token); });
}

// Has the keys of a matched answer plus the keywords, so a caller can read both kinds alike.
py::Dict fallback(const py::Str& query, const char* reason, const py::Dict& catalog) {
  const auto count = catalog.find("intent_count");
  return {{"matched", false},
          {"query", query},
          {"catalog_version", catalog.get("version")},
          {"intent_count", count ? *count : py::Object(0)},
          {"ask_user_question_required", false},
          {"fallback_required", true},
          {"fallback_reason", reason},
          {"fallback_query_keywords", fallback_keywords(query)},
          {"candidates", py::List()},
          {"selected", py::None},
          {"agent_instruction", FALLBACK_INSTRUCTION}};
}

}  // namespace

py::Dict match_catalog_intents(const py::Dict& catalog, const py::Str& query,
                               const py::Object& given_options) {
  // The options are read before the question is checked, so a negative delta raises even when the
  // question is empty too. The catalog is looked at last, and one without a list of intents gives
  // a fallback, not an error.
  const Options options = options_of(given_options);
  const Text question = normalized(query);
  if (question.empty()) throw py::Error(py::ValueError, "query 不能为空");
  const auto intents = catalog.get("intents").try_as<py::List>();
  if (!intents || intents->empty()) return fallback(query, "empty_catalog", catalog);

  const std::vector<py::Object> entries = intents->to_vector();
  // Built in full before any scoring, because the entry that an embedded intent points to may come
  // later in the list. Entries that are no dict, or whose table id is falsy (0 included) or no
  // integer, are left out.
  TableIndex index;
  for (const py::Object& entry : entries) {
    const auto intent = entry.try_as<py::Dict>();
    if (!intent || !intent->get("table_id").truthy()) continue;
    if (const auto id = integer_of(intent->get("table_id"))) index.emplace_back(*id, *intent);
  }

  std::vector<Ranked> ranking;
  for (const py::Object& entry : entries) {
    const auto intent = entry.try_as<py::Dict>();
    if (!intent) continue;
    const IntentScore scored = score_intent(*intent, question);
    // A score equal to the minimum stays. A question contained in a scenario description earns 40
    // - 15 = 25, below the default 30, but priority 500 adds 5 and the intent just passes.
    if (scored.score < options.min_score) continue;
    ranking.push_back({candidate(*intent, scored, index), scored.score,
                       safe_int(intent->get("priority")), intent->get("intent_code").text()});
  }
  if (ranking.empty()) return fallback(query, "no_intent_match", catalog);

  // Higher score first, then higher priority, then the smaller code. Entries equal in all three
  // keep the catalog's order, so the ranking is the same on each run.
  std::ranges::stable_sort(ranking, [](const Ranked& a, const Ranked& b) {
    if (a.score != b.score) return a.score > b.score;
    if (!(a.priority == b.priority)) return a.priority > b.priority;
    return a.code < b.code;
  });
  const std::int64_t top = ranking.front().score;
  py::List candidates;
  for (const Ranked& ranked : ranking) {
    // The distance is taken from the best score, not from the neighbour: with 100, 85 and 79 and a
    // delta of 20, 85 stays (15) and 79 goes (21), though it is only 6 behind 85.
    if (top - ranked.score <= options.ambiguous_delta) candidates.append(ranked.candidate);
  }
  const bool ask = candidates.size() >= 2;
  const auto count = catalog.find("intent_count");
  // The catalog's own count is preferred; without one, all entries are counted, even those that
  // are no dict and were skipped. `candidates[0]` exists because the best intent is within any
  // delta that is allowed.
  return {{"matched", true},
          {"query", query},
          {"catalog_version", catalog.get("version")},
          {"intent_count", count ? *count : py::Object(entries.size())},
          {"ask_user_question_required", ask},
          {"fallback_required", false},
          {"fallback_reason", py::None},
          {"candidates", candidates},
          {"selected", ask ? py::Object() : candidates[0]},
          {"agent_instruction", MATCHED_INSTRUCTION}};
}

}  // namespace kelvra::intents
