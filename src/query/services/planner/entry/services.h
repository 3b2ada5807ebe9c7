// The outside modules that the entry calls, bound as attributes of entry when it loads, and the
// limits of execution.
#pragma once

#include "../common/rows.h"
#include "extension/py.h"

namespace kelvra::entry {

inline constexpr py::Global QueryManager{"QueryManager"};
inline constexpr py::Global MetadataAdapter{"MetadataAdapter"};
inline constexpr py::Global invalidate_metadata_cache{"invalidate_metadata_cache"};
inline constexpr py::Global corvane{"corvane"};
inline constexpr py::Global enum_cache{"enum_cache"};
inline constexpr py::Global evidence_contract{"evidence_contract"};
inline constexpr py::Global plan_integrity{"plan_integrity"};

inline constexpr std::int64_t AUTO_COMPLETE_LIMIT_CAP = planner::MAX_ANSWER_ROWS;
inline constexpr std::int64_t ORDER_REQUERY_MULTIPLIER = 3;
inline constexpr std::int64_t ORDER_REQUERY_LIMIT_CAP = 5000;
inline constexpr std::int64_t RESULT_PREVIEW_ROWS = 20;
inline constexpr std::size_t PREVIEW_STRING_TRUNC_LEN = 80;

}  // namespace kelvra::entry
