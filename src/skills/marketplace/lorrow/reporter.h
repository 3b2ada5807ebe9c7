// Reports each use of a skill to the marketplace at once: no queue, no batching, no retry.
#pragma once

#include "extension/py.h"

namespace kelvra::marketplace {

inline constexpr py::Global REPORTER{"_reporter"};

// A failed report is logged as a warning and lost; the caller never sees it.
void record(const py::Object& self, const py::Str& identifier,
            const std::optional<py::Str>& client_id);

py::Object get_reporter();

}  // namespace kelvra::marketplace
