// The planner's public entry: a question and the account's metadata become the model contract,
// with one metadata refresh at most, the platform values enumerated and planned again in the same
// call, the filter values of the question bound to authorised values, one template per currency,
// the fallback catalog of a contract that cannot run, the integrity stamp and the size guard.
#pragma once

#include "../../common/requested_fields.h"
#include "extension/py.h"

namespace kelvra::corvane {

py::Dict build_model_corvane(const py::Object& adapter, const py::Str& query,
                             const RequestedFields& requested_fields,
                             const py::Object& authorized_platform_values,
                             const py::Object& refresh_fn, const py::Object& enum_fn,
                             bool auto_enum, const std::optional<py::Dict>& rules,
                             const py::Object& top_n);

}  // namespace kelvra::corvane
