// The rules-facing functions as callers see them: over plain dicts and texts.
#pragma once

#include "../common/profile.h"

namespace kelvra::planner::schema {

bool term_matches(const py::Str& term, const py::Str& text);
py::Dict validated_rules(const py::Object& rules);
py::Str slot_value_label(const py::Dict& rules, const py::Str& slot_name, const py::Str& value);
py::Object all_slot_terms(const py::Dict& rules);
py::Dict extract_query_semantics(const py::Str& query, const py::Dict& rules);
py::Dict profile_card(const py::Dict& card, const py::Dict& rules);

// The type of `_term_spans`: (term, text) to a list of (start, end).
py::Object span_finder_type();

}  // namespace kelvra::planner::schema
