// The records of the collection storage, which are host code looked up at each use.
#pragma once

#include "extension/py.h"

namespace kelvra::google_trends {

inline constexpr const char* SOURCE_SYSTEM = "google_trends";
inline constexpr const char* PRODUCER_SERVICE = "mcp";
inline constexpr const char* INGESTION_MODE = "live";

inline constexpr py::Late CollectionSubmission{"kelvra.shared.collection_storage.models",
                                               "CollectionSubmission"};
inline constexpr py::Late ReconciliationBatch{"kelvra.shared.collection_storage.models",
                                              "ReconciliationBatch"};

}  // namespace kelvra::google_trends
