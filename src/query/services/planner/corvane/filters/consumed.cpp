/*
 * Holds the question in normalised form with the spans where each used text stands in it, and
 * judges a value by whether its own spans lie inside those. Verdicts are kept between calls of
 * add, so both calls may alternate.
 */
#include "consumed.h"

#include "../text.h"
#include "components.h"

namespace kelvra::corvane {

Consumed::Consumed(const py::Str& query)
    : reading_(normalize_component_value(query)), enclosures_(reading_.size()) {}

void Consumed::add(const py::Str& text) {
  const py::Str normalized = normalize_component_value(text);
  if (normalized.empty() || !recorded_.insert(normalized).second) return;
  texts_.push_back(normalized);
  for (const planner::Span& span : all_occurrences(reading_, normalized)) {
    used_.push_back(span);
    enclosures_.add(span);
  }
  // A new text can turn a false verdict true; a repeated one returns above and keeps the verdicts.
  verdicts_.clear();
}

bool Consumed::covers(const py::Str& value) const {
  const py::Str normalized = normalize_component_value(value);
  if (normalized.empty()) return true;
  const auto known = verdicts_.find(normalized);
  if (known != verdicts_.end()) return known->second;
  return verdicts_.emplace(normalized, judge(normalized)).first->second;
}

bool Consumed::judge(const py::Str& normalized) const {
  const auto parts = normalized.split_once("-");
  const py::Str stem = parts ? parts->before : normalized;
  planner::Spans standing = all_occurrences(reading_, normalized);
  if (standing.empty()) standing = all_occurrences(reading_, stem);
  if (standing.empty()) {
    // Neither value nor stem has a position to test here, so the used texts themselves are
    // compared.
    return std::ranges::any_of(
        texts_, [&](const py::Str& text) { return text.contains(normalized) || text == stem; });
  }
  // One occurrence outside the used texts is enough for false: in 「美国和琪萝芙-美国」 with 琪萝芙-美国 used at
  // 3 to 9, 美国 at 7 is held but 美国 at 0 is not.
  return std::ranges::all_of(standing,
                             [&](const planner::Span& span) { return enclosures_.hold(span); });
}

}  // namespace kelvra::corvane
