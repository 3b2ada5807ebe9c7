// Planning a question and, when the plan is an executable dataset query, running it: once, or once
// per requested currency on stamped copies of the plan, side by side, never converted.
#pragma once

#include "execution.h"

namespace kelvra::entry {

py::Dict run_flow(const py::Str& request, const py::Str& user_email, const py::Object& base_dir,
                  const py::Object& requested_fields, const ExecutionOptions& options,
                  const py::Object& query_manager);

}  // namespace kelvra::entry
