// Matches a question against a catalog of business intents that the caller supplies.
#pragma once

#include "extension/py.h"

namespace kelvra::intents {

inline constexpr py::Global IntentMatchOptions{"IntentMatchOptions"};
inline constexpr std::int64_t DEFAULT_MIN_SCORE = 30;
inline constexpr std::int64_t DEFAULT_AMBIGUOUS_DELTA = 20;

// Every problem of the catalog is reported in the result; only an empty question raises.
py::Dict match_catalog_intents(const py::Dict& catalog, const py::Str& query,
                               const py::Object& options);

}  // namespace kelvra::intents
