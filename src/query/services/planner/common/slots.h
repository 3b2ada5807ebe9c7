// Which values of a slot a text names, and the names that users see for slots and values.
#pragma once

#include "rules.h"

namespace kelvra::planner {

enum class Finder {
  term,     // term_spans: ASCII terms on word boundaries
  literal,  // literal_spans: description patterns, as plain substrings
};
enum class RecordPart { terms, patterns };

// The normalised slot terms of every slot, each once.
using SiblingTerms = std::vector<Text>;
SiblingTerms sibling_terms(const Rules& rules);

// Whether the hit is only one segment of a compound literal such as "琪萝芙-tiktok", and so no
// request of its own. A segment followed by another slot term ("亚马逊-vc") still counts.
bool is_value_fragment(TextView text, std::size_t start, std::size_t end,
                       const SiblingTerms& siblings);

struct ValueMatching {
  RecordPart part;
  Finder finder;
  const SiblingTerms* drop_fragments = nullptr;  // drops fragment hits when given
};

// The values whose entries occur in the normalised text, in the order of the rules. A hit that
// lies inside a strictly longer hit of another value gives way to it.
ValueSet matched_values(TextView text, const Slot& slot, const ValueMatching& matching);

py::Str slot_label(const py::Str& name);
py::Str slot_label(SlotKind kind);
// The first term with a non-ASCII character, else the value name; upper-cased.
py::Str value_label(const Slot& slot, std::size_t value);

}  // namespace kelvra::planner
