// osveld: the dataset selection planner. Among the cards that the account may query it chooses
// the dataset for a question, or says what the user must answer first.
#include "extension/module.h"

#include "cards.h"
#include "constants.h"
#include "extension/set.h"
#include "planner.h"

using namespace kelvra;
using namespace kelvra::planner;

namespace {

// Taking the array by reference makes its length part of the type, so the whole table is copied
// and no count has to be kept in step with it.
template <std::size_t N>
py::Tuple tuple_of(const char* const (&texts)[N]) {
  return py::Tuple::of(py::List::from(texts, [](const char* text) { return py::Str(text); }));
}

struct Number {
  const char* name;
  std::size_t value;
};

// The braces reject a narrowing conversion to `std::size_t`, so a constant made negative would
// stop the build here rather than reach Python as a huge number.
constexpr Number NUMBERS[] = {
    {"EXPLICIT_ALIAS_SCORE", EXPLICIT_ALIAS_SCORE},
    {"EXPLICIT_NAME_SCORE", EXPLICIT_NAME_SCORE},
    {"EXPLICIT_DESCRIPTION_SCORE", EXPLICIT_DESCRIPTION_SCORE},
    {"INTENT_PATTERN_SCORE", INTENT_PATTERN_SCORE},
    {"DATASET_TEXT_SCORE", DATASET_TEXT_SCORE},
    {"FIELD_TEXT_SCORE", FIELD_TEXT_SCORE},
    {"DEFAULT_AD_REPORT_SCORE", DEFAULT_AD_REPORT_SCORE},
    {"QUERY_COMPONENT_PENALTY", QUERY_COMPONENT_PENALTY},
    {"CLARIFY_SCORE_GAP", CLARIFY_SCORE_GAP},
};

void declare_constants(py::Module& m, const py::Object& schema) {
  for (const auto& [name, value] : NUMBERS) m.constant(name, value);
  m.constant("CONTRACT", CONTRACT);
  m.constant("MAX_CANDIDATES", MAX_CANDIDATES);
  m.constant("MAX_QUERY_CHARS", MAX_QUERY_CHARS);
  m.constant("MAX_OUTPUT_BYTES", MAX_OUTPUT_BYTES);
  // Read from the schema module instead of being spelled again, so that the two modules cannot
  // drift apart.
  for (const char* shared : {"MAX_TEXT_LENGTH", "FIELD_TERM_KEYS", "ALIAS_REFERENCE_RE"}) {
    m.constant(shared, schema.attr(shared));
  }
  m.constant("DEFAULT_DATASET_DISPLAY_NAME", DEFAULT_DATASET_DISPLAY_NAME);
  m.constant("TECHNICAL_DATASET_NAME_RE", TECHNICAL_DATASET_NAME_RE);
  m.constant("TOKEN_RE", TOKEN_RE);
  m.constant("IDENTIFIER_BOUNDARY", IDENTIFIER_BOUNDARY);
  // A tuple keeps the order of the table, which matters: the tokeniser cuts the first affix that
  // fits.
  m.constant("QUERY_PREFIXES", tuple_of(QUERY_PREFIXES));
  m.constant("QUERY_SUFFIXES", tuple_of(QUERY_SUFFIXES));
  // Only membership counts for stop tokens, so a set without order is enough.
  m.constant("STOP_TOKENS", py::FrozenSet::of(tuple_of(STOP_TOKENS)));
  m.constant("PERMISSION_ENUM_TERMS", tuple_of(PERMISSION_ENUM_TERMS));
  m.constant("DEFAULT_DATASET_REJECTION_TERMS", tuple_of(DEFAULT_DATASET_REJECTION_TERMS));
}

}  // namespace

KELVRA_MODULE(osveld, m) {
  m.doc("Chooses the dataset for a question among the cards that the account may query.");
  // Imported before anything else is declared, since the names below and `declare_constants` take
  // attributes from it.
  const py::Object schema = py::import_module("kelvra.query.services.planner.fennick");
  m.constant("schema", schema);
  // `plan_query` calls `validate_rules` and `profile_card` as C++ functions, not through these
  // attributes, so rebinding one of them from Python does not reroute the planner.
  m.constant("_normalize", schema.attr("normalize"));
  m.constant("_term_matches", schema.attr("term_matches"));
  m.constant("_validate_rules", schema.attr("validate_rules"));
  m.constant("extract_query_semantics", schema.attr("extract_query_semantics"));
  m.constant("_profile_card", schema.attr("profile_card"));
  m.constant("scoped_metadata_index",
             py::import_module("kelvra.query.services.planner.scoped_metadata_index"));
  m.constant("field_semantics", py::import_module("kelvra.query.services.planner.field_semantics"));
  declare_constants(m, schema);

  // `MAX_CANDIDATES` is both the default and the ceiling of `top_n`: a larger value is clamped to
  // it, while one below 1 raises `invalid_top_n`.
  m.def<&plan_query>("plan_query", "Returns the selection contract for a question.", "query",
                     "cards", "rules", py::arg("top_n") = MAX_CANDIDATES, py::keyword_only,
                     py::arg("recommend_default_dataset") = true);
  m.def<&load_authorized_cards>(
      "load_authorized_cards", "Returns the validated cards of the datasets the account may query.",
      "adapter");
}
