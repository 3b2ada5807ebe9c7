// Redaction of feedback texts before they leave the process, and the model's view of a feedback.
//
// Texts are folded to one line, seven kinds of sensitive fragments are replaced by fixed markers,
// in a fixed order, and the result is cut to a number of code points.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

inline constexpr std::size_t DEFAULT_MAXIMUM = 1000;
inline constexpr std::size_t SHORT_FIELD_MAXIMUM = 200;

struct NamedPattern {
  const char* name;
  const py::Regex& regex;
};

// The patterns in the order in which they are applied.
std::span<const NamedPattern> redaction_patterns();

// The value's text, folded to one line, redacted and cut to `maximum` code points.
py::Str safe_model_text(const py::Object& value, std::size_t maximum);
// The same, for callers from Python, whose maximum may be any int.
py::Str sanitize_feedback_text(const py::Object& value, const py::StrictInt& maximum);

// The whitelisted, redacted copy of a validated feedback item that the model may see.
py::Dict model_feedback(const py::Dict& item, const py::Str& period);

}  // namespace kelvra::insight
