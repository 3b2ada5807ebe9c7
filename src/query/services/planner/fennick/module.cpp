// fennick: the intent rules and the reading of questions and dataset cards through them. The
// selection planner and the query plan core both stand on it.
#include "extension/module.h"

#include "extension/set.h"
#include "schema.h"

using namespace kelvra;
using namespace kelvra::planner;
namespace schema = kelvra::planner::schema;

namespace {

// Hands the names over as Python texts, so the set keeps nothing of the span it was given.
py::Object frozenset_of(std::span<const char* const> names) {
  return py::FrozenSet::of(py::List::from(names, [](const char* name) { return py::Str(name); }));
}

// Pairs SLOT_NAMES and SLOT_LABELS_ZH by position. The two arrays must keep the same order: a slot
// moved in one of them alone gets another slot's label, and no error is raised.
py::Dict slot_labels() {
  py::Dict labels;
  for (std::size_t index = 0; index < SLOT_COUNT; ++index) {
    labels.set(SLOT_NAMES[index], SLOT_LABELS_ZH[index]);
  }
  return labels;
}

// Takes the slot as text, where coverage.cpp calls slot_label with a SlotKind. A function of its
// own gives the module a single address to bind.
py::Str label_of_slot(const py::Str& name) { return slot_label(name); }

}  // namespace

// Publishes the constants and functions under their Python names. The texts after each description
// name the parameters in the order of the C++ signature, so a changed signature needs them changed
// too.
KELVRA_MODULE(fennick, m) {
  m.doc("Intent rules, and the reading of questions and dataset cards through them.");
  m.constant("RULES_SCHEMA_VERSION", RULES_SCHEMA_VERSION);
  m.constant("MAX_TEXT_LENGTH", MAX_TEXT_LENGTH);
  m.constant("ALLOWED_DOMAINS", frozenset_of(ALLOWED_DOMAINS));
  m.constant("ALLOWED_SLOTS", frozenset_of(SLOT_NAMES));
  m.constant("SLOT_LABELS_ZH", slot_labels());
  // The array is a temporary that ends with this statement, which is enough because frozenset_of
  // copies the names before it returns.
  m.constant("RECORD_KEYS", frozenset_of(std::array{"terms", "description_patterns"}));
  // A tuple, unlike the sets above, keeps the order, and the position of a key matters: cards.cpp
  // fills the term lists by the same index.
  m.constant(
      "FIELD_TERM_KEYS",
      py::Tuple::of(py::List::from(FIELD_TERM_KEYS, [](const char* key) { return py::Str(key); })));
  m.constant("ALIAS_REFERENCE_RE", ALIAS_REFERENCE_RE);
  m.constant("SpanFinder", schema::span_finder_type());

  m.def<&normalize>("normalize", "Returns the text in NFKC, case-folded and trimmed; else ''.",
                    "value");
  m.def<&schema::term_matches>("term_matches", "Whether the term occurs in the text.", "term",
                               "text");
  // Bound under a name that differs from the C++ one: validated_rules passes on just the copy out
  // of what validate_rules returns.
  m.def<&schema::validated_rules>(
      "validate_rules", "Checks the intent rules and returns a normalised copy.", "rules");
  m.def<&label_of_slot>("slot_label", "Returns the Chinese name of a slot.", "name");
  m.def<&schema::slot_value_label>("slot_value_label",
                                   "Returns the name of a slot value for users.", "rules",
                                   "slot_name", "value");
  m.def<&schema::all_slot_terms>("all_slot_terms",
                                 "Returns the normalised terms of every slot value.", "rules");
  m.def<&schema::extract_query_semantics>(
      "extract_query_semantics", "Reads a question into domains, metric terms and slot values.",
      "query", "rules");
  m.def<&schema::profile_card>("profile_card", "Reads a dataset card into its semantic profile.",
                               "card", "rules");
}
