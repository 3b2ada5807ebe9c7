// Which field records a question names. A label counts as named when it occurs in the normalised
// question outside the passages the question negates, and a shorter label gives way to a longer
// one only where every occurrence of it lies inside the longer label.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

using planner::Span;
using planner::Spans;

// The negated passages of a normalised question, as time_scope finds them.
Spans negation_spans(const py::Str& normalized_query);

// True when every occurrence of the label (left to right, without overlap) lies inside a span.
bool label_is_negated(const py::Str& normalized_query, const py::Str& label, const Spans& negated);

// The records of `field_guidance[kind]` that the question names, in question order.
std::vector<py::Dict> requested_fields(const py::Dict& guidance, const char* kind,
                                       const py::Str& query);

// Labels named in natural language that belong to two or more physical fields.
py::List ambiguous_natural_field_labels(const py::Dict& guidance, const py::Str& query);

// Every occurrence, overlapping ones included.
Spans label_spans(const py::Str& label, const py::Str& normalized_query);
bool is_swallowed(const py::Str& short_label, const py::Str& long_label,
                  const py::Str& normalized_query);
std::vector<py::Dict> longest_unique_labels(const std::vector<py::Dict>& fields,
                                            const py::Str& normalized_query);

// The normalised `verbose_name` of a record, and whether the caller named the field.
py::Str label_of(const py::Object& record);
bool is_explicit(const py::Object& record);

}  // namespace kelvra::corvane
