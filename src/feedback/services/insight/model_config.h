// Where the classification model is and how it is used: the record InsightModelConfig, read and
// fully checked from feedback_insight.json.
#pragma once

#include "extension/class.h"
#include "extension/py.h"

namespace kelvra::insight {

inline constexpr py::Global InsightModelConfig{"InsightModelConfig"};
inline constexpr py::Global DEFAULT_INSIGHT_CONFIG{"DEFAULT_INSIGHT_CONFIG"};
inline constexpr std::int64_t DEFAULT_BATCH_SIZE = 100;

std::vector<py::Field> model_config_fields();

// InsightConfigError for a missing, unreadable or invalid file.
py::Object load_model_config(const std::optional<py::Path>& path);

}  // namespace kelvra::insight
