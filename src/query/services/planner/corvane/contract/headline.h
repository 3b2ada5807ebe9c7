// The headline of a model contract: the plan status, the platform filter state and the answer
// contract, which says what the agent must disclose and must never output.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The disclosures by code, and the rules that no answer may break, as the module publishes them.
py::Dict disclosure_messages();
py::List forbidden_output_messages();

// "planned", "clarify_required" or "blocked".
py::Str plan_status(const py::Dict& internal);

// "unknown", "not_requested", "requires_permission_enum", "resolved" or "blocked".
py::Str platform_filter_state(const py::Dict& platform, bool data_ready);

py::Dict answer_contract(const py::Str& status, const std::vector<py::Str>& clarification_reasons,
                         const py::Str& platform_filter_state, const py::Dict& guidance);

}  // namespace kelvra::corvane
