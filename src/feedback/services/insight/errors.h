// The three errors of the feedback insight, bound from the domain module when this one loads.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

inline constexpr py::Global InsightConfigError{"InsightConfigError"};
inline constexpr py::Global InsightModelError{"InsightModelError"};
inline constexpr py::Global InvalidPayloadError{"InvalidPayloadError"};

[[noreturn]] inline void fail(const py::Global& type, const py::Str& message) {
  throw py::Error(type, message);
}

}  // namespace kelvra::insight
