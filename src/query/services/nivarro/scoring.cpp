/*
 * Adds up points for each value of an intent's text fields that matches the question, and records
 * which terms hit and why. `score_intent` walks the field table, normalizes each value and has
 * `match_text_score` rate it with the field's weight. A small bonus for priority comes last.
 */
#include "scoring.h"

#include <algorithm>
#include <set>

namespace kelvra::intents {
namespace {

constexpr std::int64_t CONTAINMENT_DISCOUNT = 15;
constexpr std::size_t REASON_VALUES = 3;
// Priority is capped here and divided by 100, so it adds 10 points at most.
constexpr std::int64_t MOST_PRIORITY = 1000;

struct Field {
  const char* name;
  std::int64_t weight;
  const char* key;
  const char* fallback_key;  // or null
  bool many;                 // a list is taken value by value
};

constexpr Field FIELDS[] = {
    {"keywords", 100, "keywords", nullptr, true},
    {"use_cases", 70, "use_cases", "use_case", true},
    {"scenario_description", 40, "scenario_description", "scenario", false},
    {"intent_name", 30, "intent_name", nullptr, false},
    {"dataset_name", 30, "dataset_name", nullptr, false},
    {"dataset_alias", 30, "dataset_alias", nullptr, false},
};

// The second key is read when the first is missing or falsy, an empty list included. In a field
// that is not `many`, a list counts as one value, by its text. The empty string returned for a
// missing single value is skipped by `score_intent`.
std::vector<py::Object> values_of(const py::Dict& intent, const Field& field) {
  py::Object value = intent.get(field.key);
  if (!value.truthy() && field.fallback_key) value = intent.get(field.fallback_key);
  if (!value.truthy()) return field.many ? std::vector<py::Object>{} : std::vector{py::Object("")};
  if (field.many) {
    if (const auto list = value.try_as<py::List>()) return list->to_vector();
  }
  return {value};
}

std::set<Text> token_set(const Text& text) {
  const std::vector<Text> found = tokens(text);
  return {found.begin(), found.end()};
}

}  // namespace

// Both texts must be non-empty, since an empty one is contained in any other; the callers see to
// that.
std::int64_t match_text_score(const Text& value, const Text& question, std::int64_t weight) {
  if (value == question) return weight;
  if (question.find(value) != Text::npos || value.find(question) != Text::npos) {
    return std::max<std::int64_t>(1, weight - CONTAINMENT_DISCOUNT);
  }
  // Tokens must be equal as a whole: 销售额趋势 and 销售额排名 share none and score 0.
  const std::set<Text> value_tokens = token_set(value);
  const std::set<Text> question_tokens = token_set(question);
  if (value_tokens.empty() || question_tokens.empty()) return 0;
  std::size_t shared = 0;
  for (const Text& token : value_tokens) shared += question_tokens.contains(token);
  if (shared == 0) return 0;
  const double ratio = double(shared) / double(std::max<std::size_t>(1, value_tokens.size()));
  // With weight 70 and one of three tokens shared, 23.3 is cut to 23. The lower bound of 1 keeps a
  // weak match from being cut to nothing.
  return std::max<std::int64_t>(1, std::int64_t(double(weight) * ratio));
}

IntentScore score_intent(const py::Dict& intent, const Text& question) {
  IntentScore result;
  std::vector<py::Str> matched;
  for (const Field& field : FIELDS) {
    std::vector<py::Str> hits;
    for (const py::Object& value : values_of(intent, field)) {
      const py::Str text = value.text();
      const Text normal = normalized(text);
      if (normal.empty()) continue;
      const std::int64_t points = match_text_score(normal, question, field.weight);
      if (points <= 0) continue;
      // Points add up over values without a cap: two keywords contained in the question give 85 +
      // 85 = 170.
      result.score += points;
      hits.push_back(text);
      matched.push_back(text);
    }
    if (hits.empty()) continue;
    // The reason names the first three hits only, though all of them have scored.
    const std::vector<py::Str> named(hits.begin(),
                                     hits.begin() + std::min(hits.size(), REASON_VALUES));
    result.reasons.push_back(py::Str(field.name) + " 命中 " + py::Str(", ").join(named));
  }
  // Priority counts only after a text has matched, so it cannot bring in an unrelated intent. A
  // priority of 250 adds 2, a negative one nothing.
  if (result.score > 0) {
    result.score += safe_int(intent.get("priority")).clamp(0, MOST_PRIORITY) / 100;
  }
  // A term that hit in two fields has scored in both but is listed once.
  for (const py::Str& term : matched) {
    if (!term.empty()) append_unique(result.matched_terms, term);
  }
  return result;
}

}  // namespace kelvra::intents
