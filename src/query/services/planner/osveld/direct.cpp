/*
 * Finds the datasets that a question names outright, by alias, name or Chinese description, and
 * gives them fixed scores. Queries are expected in normalised form, while identifiers and terms
 * are normalised here before the comparison. Once candidates are found, their own words can be
 * blanked out of the query, so that the rest can be read without them, and their profiles can be
 * checked against the constraints.
 */
#include "direct.h"

#include <algorithm>

#include "constants.h"
#include "coverage.h"
#include "extension/code_point.h"

namespace kelvra::planner {
namespace {

// The letters that `re.IGNORECASE` also takes for i, s and k.
constexpr char32_t DOTLESS_I = 0x131, LONG_S = 0x17F, KELVIN = 0x212A;

// Decides where an identifier ends. Chinese characters do not count, so "ads" is found in "用ads查"
// without spaces around it.
bool is_identifier_character(char32_t c) {
  const char32_t lower = py::lower_case(c);
  return py::is_ascii_lower(lower) || py::is_ascii_digit(lower) || lower == U'_' ||
         c == DOTLESS_I || c == LONG_S || c == KELVIN;
}

// The letters that `re` treats as one when it ignores case, beyond simple lower-casing.
constexpr char32_t CASE_EQUIVALENTS[][3] = {
    {0x69, 0x131},   {0x73, 0x17F},   {0xB5, 0x3BC},    {0x345, 0x3B9, 0x1FBE},
    {0x390, 0x1FD3}, {0x3B0, 0x1FE3}, {0x3B2, 0x3D0},   {0x3B5, 0x3F5},
    {0x3B8, 0x3D1},  {0x3BA, 0x3F0},  {0x3C0, 0x3D6},   {0x3C1, 0x3F1},
    {0x3C2, 0x3C3},  {0x3C6, 0x3D5},  {0x1E61, 0x1E9B}, {0xFB05, 0xFB06}};

// Gives letters that match without regard to case the same key: the long s, 0x17F, becomes 0x73,
// the plain s. Lower-casing comes first because the groups are looked up by the lowered letter.
char32_t case_key(char32_t c) {
  const char32_t lower = py::lower_case(c);
  for (const auto& group : CASE_EQUIVALENTS) {
    // Groups of two are padded with a zero, so a zero character would otherwise be found in the
    // first of them.
    if (std::ranges::find(group, lower) != std::end(group) && lower != 0) return group[0];
  }
  return lower;
}

// The position must not lie beyond the end of the query, or the unsigned subtraction wraps round.
// The loop in identifier_in_query keeps to this.
bool matches_at(TextView query, std::size_t at, TextView identifier) {
  if (query.size() - at < identifier.size()) return false;
  for (std::size_t index = 0; index < identifier.size(); ++index) {
    const char32_t a = query[at + index];
    const char32_t b = identifier[index];
    if (a != b && case_key(a) != case_key(b)) return false;
  }
  return true;
}

Candidate direct_candidate(const Dataset& dataset, int score, const char* reason) {
  return {&dataset, score, {reason}, py::None, {}};
}

}  // namespace

// A hit inside a longer identifier does not end the search. For "ads" in "ads_set ads", position 0
// fails on the underscore after it, and position 8 succeeds at the end of the query.
bool identifier_in_query(TextView query, const py::Str& identifier) {
  const Text wanted = normalized(identifier);
  if (wanted.empty()) return false;
  for (std::size_t at = 0; at + wanted.size() <= query.size(); ++at) {
    if (at > 0 && is_identifier_character(query[at - 1])) continue;
    if (!matches_at(query, at, wanted)) continue;
    const std::size_t end = at + wanted.size();
    if (end == query.size() || !is_identifier_character(query[end])) return true;
  }
  return false;
}

std::vector<Candidate> explicit_candidates(TextView query, const std::vector<Dataset>& datasets) {
  std::vector<Candidate> candidates;
  for (const Dataset& dataset : datasets) {
    if (identifier_in_query(query, dataset.card.alias)) {
      // The alias is tried first, so a dataset matched by both alias and name enters once, with
      // the higher score.
      candidates.push_back(direct_candidate(dataset, EXPLICIT_ALIAS_SCORE, "explicit_alias"));
    } else if (identifier_in_query(query, dataset.card.name)) {
      candidates.push_back(direct_candidate(dataset, EXPLICIT_NAME_SCORE, "explicit_name"));
    }
  }
  sort_by_score(candidates);
  return candidates;
}

bool permission_enum_requested(TextView query) {
  return std::ranges::any_of(PERMISSION_ENUM_TERMS, [&](const char* term) {
    return term_occurs(normalized(py::Str(term)), query);
  });
}

std::vector<Candidate> description_candidates(TextView query,
                                              const std::vector<Dataset>& datasets) {
  struct Occurrence {
    std::size_t start;
    std::size_t end;
    const Dataset* dataset;
  };
  std::vector<Occurrence> occurrences;
  for (const Dataset& dataset : datasets) {
    // Descriptions in plain ASCII do not count as an explicit mention here.
    if (dataset.description.empty() || is_ascii(dataset.description)) continue;
    for (const Span& span : literal_spans(dataset.description, query)) {
      occurrences.push_back({span.start, span.end, &dataset});
    }
  }
  std::vector<Candidate> candidates;
  for (const Occurrence& occurrence : occurrences) {
    // A mention within a strictly longer one is dropped: 综合数据 at 2 to 6 gives way to 即时综合数据集 at 0
    // to 7. Datasets that share a description have equal spans, so both stay.
    const bool nested = std::ranges::any_of(occurrences, [&](const Occurrence& other) {
      return other.start <= occurrence.start && occurrence.end <= other.end &&
             other.end - other.start > occurrence.end - occurrence.start;
    });
    const bool seen = std::ranges::any_of(candidates, [&](const Candidate& candidate) {
      return candidate.dataset == occurrence.dataset;
    });
    if (!nested && !seen) {
      candidates.push_back(direct_candidate(*occurrence.dataset, EXPLICIT_DESCRIPTION_SCORE,
                                            "explicit_chinese_description"));
    }
  }
  // The scores are all equal here, which leaves the alias to decide the order.
  std::ranges::stable_sort(candidates, {}, [](const Candidate& candidate) {
    return candidate.dataset->card.folded_alias;
  });
  return candidates;
}

Text without_candidate_identity(TextView query, const std::vector<Candidate>& candidates) {
  std::vector<Text> fragments;
  const auto add = [&](const py::Object& value) {
    const py::Str text = value.str();
    if (!text.empty()) append_unique(fragments, normalized(text));
  };
  for (const Candidate& candidate : candidates) {
    const Card& card = candidate.dataset->card;
    add(card.alias);
    add(card.name);
    add(card.text.description.value_or(py::Str()));
    for (const py::List& terms : card.text.field_terms) {
      for (const py::Object& term : terms) add(term);
    }
  }
  // Longest first, because blanking "sales" before "sales_set" would leave "_set" behind, and the
  // longer fragment would no longer be found.
  std::ranges::stable_sort(fragments, std::greater{}, &Text::size);
  Text masked(query);
  for (const Text& fragment : fragments) {
    for (const Span& span : literal_spans(fragment, masked)) {
      // Each character becomes one space, which keeps the positions of the other spans and does
      // not join the words on either side.
      std::fill(masked.begin() + span.start, masked.begin() + span.end, U' ');
    }
  }
  return masked;
}

bool candidates_cover_constraints(const std::vector<Candidate>& candidates, DomainSet domains,
                                  const SlotReading& slots, const Rules& rules) {
  // With no candidates this is true, so the result says nothing about whether there are any.
  return std::ranges::all_of(candidates, [&](const Candidate& candidate) {
    const Profile& profile = candidate.dataset->profile;
    if (!domains_are_covered(profile, domains, rules)) return false;
    return std::ranges::all_of(rules.slot_order, [&](SlotKind slot) {
      const ValueSet& requested = slots[std::size_t(slot)];
      // An uncovered platform does not rule a candidate out here, while any other requested slot
      // must be covered.
      return slot == SlotKind::platform || requested.empty() ||
             slot_is_covered(profile, slot, requested, rules);
    });
  });
}

}  // namespace kelvra::planner
