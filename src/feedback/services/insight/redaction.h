// Redaction of feedback texts before they leave the process, and the model's view of a feedback.
//
// Texts are folded to one line, seven kinds of sensitive fragments are replaced by fixed markers,
// in a fixed order, and the result is cut to a number of code points.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

inline constexpr std::int64_t DEFAULT_MAXIMUM = 1000;
inline constexpr std::int64_t SHORT_FIELD_MAXIMUM = 200;

struct NamedPattern {
  const char* name;
  const py::Regex& regex;
};

// The patterns in the order in which they are applied.
std::span<const NamedPattern> redaction_patterns();

py::Str sanitize_feedback_text(const py::Object& value, std::int64_t maximum);

// The whitelisted, redacted copy of a validated feedback item that the model may see.
py::Dict model_feedback(const py::Dict& item, const py::Str& period);

}  // namespace kelvra::insight
