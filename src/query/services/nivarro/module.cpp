// nivarro: matches a data question against a catalog of business intents that the caller brings,
// and tells the agent which intent to follow, whether to ask the user, or how to fall back.
#include "extension/module.h"

#include "catalog.h"

using namespace kelvra;
using namespace kelvra::intents;

KELVRA_MODULE(nivarro, m) {
  m.doc("Matches a question against a catalog of business intents.");
  m.record(IntentMatchOptions, "Scoring knobs for catalog intent matching.",
           {py::field<py::Int>("min_score").defaults_to(DEFAULT_MIN_SCORE),
            py::field<py::Int>("ambiguous_delta").defaults_to(DEFAULT_AMBIGUOUS_DELTA)});
  m.def<&match_catalog_intents>(
      "match_catalog_intents", "Returns the close intents of the catalog, or the fallback.",
      "catalog", "query", py::keyword_only, py::arg("options") = py::None);
}
