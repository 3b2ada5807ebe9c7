/*
 * Matches slot values in two stages: collect the hits of every entry, then discard each hit that a
 * longer hit of another value covers. Fragment filtering happens during collection, so a dropped
 * fragment can no longer cover anything.
 */
#include "slots.h"

#include <algorithm>

namespace kelvra::planner {
namespace {

struct Occurrence {
  std::size_t start;
  std::size_t end;
  std::size_t value;
  std::size_t size() const { return end - start; }
  // Equal spans do not cover each other, so two values that share a term both survive.
  bool lies_within(const Occurrence& other) const {
    return other.value != value && other.start <= start && end <= other.end &&
           other.size() > size();
  }
};

bool is_fragment_separator(char32_t c) { return c == U'-' || c == U'_'; }

}  // namespace

SiblingTerms sibling_terms(const Rules& rules) {
  SiblingTerms terms;
  for (const SlotKind kind : rules.slot_order) {
    for (const SlotValue& value : rules.slot(kind).values) {
      for (const Term& term : value.record.terms) {
        // An empty term would be a prefix of every tail in is_value_fragment, and no segment
        // before a separator would then count as a fragment.
        if (!term.match.empty()) append_unique(terms, term.match);
      }
    }
  }
  return terms;
}

bool is_value_fragment(TextView text, std::size_t start, std::size_t end,
                       const SiblingTerms& siblings) {
  // A separator before the hit decides at once, whatever follows. In "亚马逊-vc" the hit 亚马逊 is kept
  // because its tail starts with the term vc, but a hit on vc alone is a fragment.
  if (start > 0 && start <= text.size() && is_fragment_separator(text[start - 1])) return true;
  if (end < text.size() && is_fragment_separator(text[end])) {
    const TextView tail = text.substr(end + 1);
    return std::ranges::none_of(siblings, [&](const Text& term) { return tail.starts_with(term); });
  }
  return false;
}

ValueSet matched_values(TextView text, const Slot& slot, const ValueMatching& matching) {
  std::vector<Occurrence> occurrences;
  for (std::size_t value = 0; value < slot.values.size(); ++value) {
    const Record& record = slot.values[value].record;
    for (const Term& entry : matching.part == RecordPart::terms ? record.terms : record.patterns) {
      const Spans spans = matching.finder == Finder::term ? term_spans(entry.match, text)
                                                          : literal_spans(entry.match, text);
      for (const Span& span : spans) {
        if (matching.drop_fragments &&
            is_value_fragment(text, span.start, span.end, *matching.drop_fragments)) {
          continue;
        }
        occurrences.push_back({span.start, span.end, value});
      }
    }
  }
  // A hit that covers another starts at most one longest hit before the covered one ends, so
  // each hit looks only at that window: a long text of repeated terms stays linear.
  std::ranges::sort(occurrences, {}, &Occurrence::start);
  std::size_t longest = 0;
  for (const Occurrence& occurrence : occurrences) longest = std::max(longest, occurrence.size());
  ValueSet surviving;
  for (const Occurrence& occurrence : occurrences) {
    // With a longest hit of 6, a hit ending at 8 can only be covered from a start of 2 or later.
    // The sizes are unsigned, hence the floor at 0.
    const std::size_t earliest = occurrence.end > longest ? occurrence.end - longest : 0;
    const auto first = std::ranges::lower_bound(occurrences, earliest, {}, &Occurrence::start);
    // The upper bound keeps hits with the same start in the window, since a longer one there can
    // cover this hit.
    const auto last =
        std::ranges::upper_bound(occurrences, occurrence.start, {}, &Occurrence::start);
    const bool covered = std::any_of(
        first, last, [&](const Occurrence& other) { return occurrence.lies_within(other); });
    if (!covered) surviving.push_back(occurrence.value);
  }
  // Sorting indices restores the order of the rules and puts duplicates side by side, which unique
  // needs.
  std::ranges::sort(surviving);
  surviving.erase(std::ranges::unique(surviving).begin(), surviving.end());
  return surviving;
}

py::Str slot_label(const py::Str& name) {
  if (const auto kind = slot_kind(name)) return slot_label(*kind);
  return name;
}

py::Str slot_label(SlotKind kind) { return SLOT_LABELS_ZH[std::size_t(kind)]; }

py::Str value_label(const Slot& slot, std::size_t value) {
  const SlotValue& named = slot.values[value];
  for (const Term& term : named.record.terms) {
    if (!term.text.is_ascii()) return term.text.upper();
  }
  return named.name.upper();
}

}  // namespace kelvra::planner
