// Which sales platforms a question asks for and excludes, and which of the account's authorised
// platform values may filter them. A value that fits two platforms is never used, and nothing
// outside the authorised list is ever proposed.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The record `requested_platform_scope` of the internal plan.
py::Dict platform_scope(const py::Dict& selection, const py::Dict& rules,
                        const py::Object& authorized_platform_values, const py::Str& query);

// Its `enum_resolution`: "not_applicable", "required", "resolved", "ambiguous" or
// "no_authorized_overlap".
py::Dict resolve_platform_enum(const py::Object& semantic_members,
                               const py::Object& authorized_values, const py::Dict& rules);

}  // namespace kelvra::corvane
