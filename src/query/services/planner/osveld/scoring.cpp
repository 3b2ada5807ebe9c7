#include "scoring.h"

#include <algorithm>

#include "constants.h"
#include "coverage.h"

namespace kelvra::planner {
namespace {

constexpr std::size_t MOST_TEXT_MATCHES = 2;
constexpr std::size_t QUOTED_CHARACTERS = 48;

// What `[a-z0-9]` takes under `re.IGNORECASE`, which also admits ı, ſ and the Kelvin sign.
bool is_latin_token_character(char32_t c) {
  return py::is_ascii_alnum(c) || c == 0x131 || c == 0x17F || c == 0x212A;
}

bool is_ideograph(char32_t c) { return c >= 0x3400 && c <= 0x9FFF; }

std::vector<TextView> raw_tokens(TextView text) {
  std::vector<TextView> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto kind = is_latin_token_character(text[at]) ? is_latin_token_character
                      : is_ideograph(text[at])           ? is_ideograph
                                                         : nullptr;
    if (!kind) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && kind(text[at])) ++at;
    tokens.push_back(text.substr(start, at - start));
  }
  return tokens;
}

template <std::size_t N>
TextView without_first_affix(TextView token, const char* const (&affixes)[N], bool prefix) {
  for (const char* affix : affixes) {
    const Text text = py::Str(affix).code_points();
    if (prefix && token.starts_with(text)) return token.substr(text.size());
    if (!prefix && token.ends_with(text)) return token.substr(0, token.size() - text.size());
  }
  return token;
}

// Each occurrence of a term becomes one blank, as `str.replace(term, " ")` does.
Text replaced_by_blank(const Text& text, const Text& term) {
  Text result;
  std::size_t from = 0;
  for (const Span& span : literal_spans(term, text)) {
    result.append(text, from, span.start - from);
    result.push_back(U' ');
    from = span.end;
  }
  result.append(text, from);
  return result;
}

std::vector<Text> pieces_of(TextView token, const std::vector<Text>& cut_terms) {
  if (is_ascii(token)) return {Text(token)};
  Text rest(token);
  for (const Text& term : cut_terms) rest = replaced_by_blank(rest, term);
  std::vector<Text> pieces;
  std::size_t at = 0;
  while (at < rest.size()) {
    if (py::is_space(rest[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < rest.size() && !py::is_space(rest[at])) ++at;
    pieces.push_back(rest.substr(start, at - start));
  }
  return pieces;
}

bool is_stop_token(const Text& piece) {
  return std::ranges::any_of(STOP_TOKENS, [&](const char* stop) {
    return std::ranges::equal(piece, std::string_view(stop));
  });
}

std::vector<Text> matching_fragments(const std::vector<Text>& fragments, TextView text) {
  std::vector<Text> matching;
  for (const Text& fragment : fragments) {
    if (matching.size() == MOST_TEXT_MATCHES) break;
    if (term_occurs(fragment, text)) matching.push_back(fragment);
  }
  return matching;
}

py::Str quoted(const char* kind, const Text& term) {
  return py::Str(kind) + to_str(TextView(term).substr(0, QUOTED_CHARACTERS));
}

py::Str slot_reason(const char* prefix, SlotKind slot, const SlotValue& value) {
  return py::Str(prefix) + name_of(slot) + ":" + value.name;
}

std::vector<std::size_t> by_name(const Slot& slot, ValueSet values) {
  std::ranges::sort(values, [&](std::size_t a, std::size_t b) {
    return slot.values[a].name < slot.values[b].name;
  });
  return values;
}

std::size_t difference_size(const ValueSet& a, const ValueSet& b) {
  ValueSet rest;
  std::ranges::set_difference(a, b, std::back_inserter(rest));
  return rest.size();
}

std::size_t slot_extra_count(const Profile& profile, const SlotReading& slots, const Rules& rules,
                             std::initializer_list<SlotKind> names) {
  std::size_t count = 0;
  for (const SlotKind slot : names) {
    const ValueSet& requested = slots[std::size_t(slot)];
    if (requested.empty()) continue;
    count += difference_size(expanded(slot, profile.values(slot), rules),
                             expanded(slot, requested, rules));
  }
  return count;
}

std::size_t unrequested_specificity(const Profile& profile, const SlotReading& slots) {
  std::size_t count = 0;
  for (std::size_t slot = 0; slot < SLOT_COUNT; ++slot) {
    if (!slots[slot].empty()) continue;
    const ValueSet& values = profile.slots[slot];
    const bool wide_platform = SlotKind(slot) == SlotKind::platform &&
                               profile.modes[slot] == SlotMode::filterable && values.size() >= 2;
    if (!wide_platform) count += values.size();
  }
  return count;
}

Rank semantic_rank(const Profile& profile, DomainSet domains, const SlotReading& slots,
                   const Rules& rules) {
  std::size_t filter_penalty = 0;
  for (std::size_t slot = 0; slot < SLOT_COUNT; ++slot) {
    if (profile.modes[slot] == SlotMode::filterable) filter_penalty += slots[slot].size();
  }
  return {slot_extra_count(profile, slots, rules, {SlotKind::ad_type, SlotKind::grain}),
          unrequested_specificity(profile, slots),
          slot_extra_count(profile, slots, rules, {SlotKind::platform}), filter_penalty,
          std::size_t(std::popcount(profile.domains & ~domains))};
}

Text field_text(const Card& card) {
  Text text;
  bool first = true;
  for (const py::List& terms : card.text.field_terms) {
    for (const py::Object& term : terms) {
      if (!first) text.push_back(U' ');
      first = false;
      text += term.as<py::Str>().code_points();
    }
  }
  return normalized(TextView(text));
}

bool has_chinese_metric_evidence(TextView question, const Card& card) {
  return std::ranges::any_of(card.text.field_terms[1], [&](const py::Object& term) {
    const Text normal = normalized(term);
    return normal.size() >= 2 && has_non_ascii(normal) && term_occurs(normal, question);
  });
}

}  // namespace

std::vector<Text> query_tokens(TextView question, const std::vector<Text>& matched_terms) {
  std::vector<Text> cut_terms;
  for (const Text& term : matched_terms) {
    if (!term.empty() && has_non_ascii(term)) append_unique(cut_terms, term);
  }
  std::ranges::stable_sort(cut_terms, std::greater{}, &Text::size);
  std::vector<Text> emitted;
  for (TextView token : raw_tokens(question)) {
    token = without_first_affix(token, QUERY_PREFIXES, true);
    token = without_first_affix(token, QUERY_SUFFIXES, false);
    for (Text& piece : pieces_of(token, cut_terms)) {
      const bool digits = std::ranges::all_of(piece, py::is_ascii_digit);
      const bool explained = is_ascii(piece) && contains(matched_terms, piece);
      if (piece.size() < 2 || digits || is_stop_token(piece) || explained) continue;
      append_unique(emitted, std::move(piece));
    }
  }
  return emitted;
}

bool default_ad_report(const Dataset& dataset, const SlotReading& slots, TextView question) {
  const ValueSet& requested = slots[std::size_t(SlotKind::ad_type)];
  if (requested.empty() || !slots[std::size_t(SlotKind::grain)].empty()) return false;
  if (dataset.profile.values(SlotKind::ad_type) != requested) return false;
  if (!dataset.description.ends_with(py::Str("广告数据集").code_points())) return false;
  return has_chinese_metric_evidence(question, dataset.card);
}

Candidate score_profile(const Dataset& dataset, DomainSet domains, const SlotReading& slots,
                        const std::vector<Text>& residual_terms, const Rules& rules,
                        TextView question) {
  const Profile& profile = dataset.profile;
  Candidate candidate{&dataset, 0, {}, py::None, {}};
  std::vector<py::Str> domain_names;
  for (std::size_t index = 0; index < rules.domains.size(); ++index) {
    if ((domains >> index & 1U) && profile.has_domain(index)) {
      domain_names.push_back(rules.domains[index].name);
    }
  }
  std::ranges::sort(domain_names);
  for (const py::Str& name : domain_names) {
    candidate.score += INTENT_PATTERN_SCORE;
    candidate.reasons.push_back(py::Str("domain:") + name);
  }

  for (const SlotKind slot : rules.slot_order) {
    const ValueSet& requested = slots[std::size_t(slot)];
    const ValueSet& supported = profile.values(slot);
    if (requested.empty() || supported.empty()) continue;
    const ValueSet carried = expanded(slot, supported, rules);
    for (const std::size_t value : by_name(rules.slot(slot), requested)) {
      if (!std::ranges::includes(carried, expanded(slot, {value}, rules))) continue;
      const SlotValue& named = rules.slot(slot).values[value];
      if (profile.mode(slot) == SlotMode::filterable) {
        candidate.score += FIELD_TEXT_SCORE;
        candidate.reasons.push_back(slot_reason("filter:", slot, named));
      } else {
        candidate.score += DATASET_TEXT_SCORE;
        candidate.reasons.push_back(slot_reason("", slot, named));
      }
    }
  }

  if (!residual_terms.empty()) {
    for (const Text& term : matching_fragments(residual_terms, profile.normalized_text)) {
      candidate.score += DATASET_TEXT_SCORE;
      candidate.reasons.push_back(quoted("text:", term));
    }
    for (const Text& term : matching_fragments(residual_terms, field_text(dataset.card))) {
      candidate.score += FIELD_TEXT_SCORE;
      candidate.reasons.push_back(quoted("field:", term));
    }
  }
  if (dataset.card.is_component()) {
    candidate.score -= QUERY_COMPONENT_PENALTY;
    candidate.reasons.push_back("component_penalty");
  }
  if (default_ad_report(dataset, slots, question)) {
    candidate.score += DEFAULT_AD_REPORT_SCORE;
    candidate.reasons.push_back("default_ad_report");
  }
  candidate.grain_coverage = extra_slot_terms(profile, slots, rules);
  candidate.rank = semantic_rank(profile, domains, slots, rules);
  return candidate;
}

std::size_t unrequested_business_specificity(const Profile& profile, const SlotReading& slots) {
  std::size_t count = 0;
  for (const SlotKind slot : {SlotKind::ad_type, SlotKind::grain}) {
    if (slots[std::size_t(slot)].empty()) count += profile.values(slot).size();
  }
  return count;
}

bool semantics_are_compatible(const SlotReading& slots, const Rules& rules) {
  const ValueSet platforms =
      expanded(SlotKind::platform, slots[std::size_t(SlotKind::platform)], rules);
  if (platforms.empty()) return true;
  return std::ranges::all_of(slots[std::size_t(SlotKind::ad_type)], [&](std::size_t ad_type) {
    return std::ranges::includes(rules.ad_type_platforms.at(ad_type), platforms);
  });
}

}  // namespace kelvra::planner
