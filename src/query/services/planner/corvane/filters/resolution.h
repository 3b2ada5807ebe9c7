// The component filter stage of a planned query. A value that the question names becomes a filter
// only when it is an ASIN of literal form, or settles on authorised values of its component without
// guessing; otherwise the plan asks or is blocked, and its executable template is withdrawn, so no
// query runs without a filter that the user asked for. The values a plan that runs took of the
// question are recorded in the ledger.
#pragma once

#include "../../common/ledger.h"
#include "extension/py.h"

namespace kelvra::corvane {

py::Dict resolve_component_filters(const py::Dict& contract, const py::Str& query,
                                   const py::Object& enum_fn, bool auto_enum,
                                   const py::Object& adapter, planner::Ledger& ledger);

// A contract that cannot run gets the catalog of the fields it may use, and a rule against
// guessing.
py::Dict attach_fallback_guidance(const py::Dict& contract);

// The most values one enumeration of a component returns: a list that long may not be whole.
inline constexpr std::int64_t COMPONENT_ENUM_LIMIT = 500;

// The enumeration callback, called so that a failure never stops planning. A failure of the
// component call is summarised into `errors`.
py::List auto_enum_platform_values(const py::Object& enum_fn, const py::Object& table_id);
py::List auto_enum_component_values(const py::Object& enum_fn, const py::Object& table_id,
                                    const py::Str& field_name, std::vector<py::Str>* errors);

}  // namespace kelvra::corvane
