// The modules that the planner calls, bound as attributes of corvane when it loads. They are looked
// up there at every use, so a caller may replace one on the module.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

inline constexpr py::Global planner{"planner"};  // the dataset selection planner
inline constexpr py::Global schema{"schema"};    // the intent rules and the question reader
inline constexpr py::Global dataset_guidance{"dataset_guidance"};
inline constexpr py::Global time_scope{"time_scope"};
inline constexpr py::Global plan_integrity{"plan_integrity"};
inline constexpr py::Global MetadataAdapter{"MetadataAdapter"};

inline constexpr const char* INTERNAL_CONTRACT = "corvane_contract_v1";
inline constexpr const char* MODEL_CONTRACT = "corvane_model_contract_v2";
inline constexpr std::size_t MAX_OUTPUT_BYTES = 24000;

// Raises RuntimeError "corvane_output_too_large" when the compact UTF-8 JSON of a plan is larger.
void check_output_size(const py::Object& plan);

}  // namespace kelvra::corvane
