// The Canopy operations. Each is one call of a remote tool through the adapter's `call_tool`.
#pragma once

#include "extension/py.h"

namespace kelvra::canopy {

using Answer = std::optional<py::Dict>;

Answer scenarios(const py::Object& adapter);
Answer run(const py::Object& adapter, const py::Str& scenario, const py::Str& domain,
           const py::Dict& params, const std::optional<py::Str>& job_id,
           const py::Str& export_format, const py::Int& timeout_seconds);
Answer job_status(const py::Object& adapter, const py::Str& job_id);
Answer export_file(const py::Object& adapter, const py::Str& job_id);

}  // namespace kelvra::canopy
