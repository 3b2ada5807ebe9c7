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

// A batch size converted to an integer as the file's is: numbers truncated, booleans and decimal
// text read; InsightConfigError for anything else.
py::Int integer_batch_size(const py::Object& value);
// InsightConfigError for a batch size below 1 or above 100.
[[noreturn]] void fail_batch_size_range();

// InsightConfigError for a missing, unreadable or invalid file.
py::Object load_model_config(const std::optional<py::Path>& path);

}  // namespace kelvra::insight
