// Which field records a question names. A label counts as named when it occurs in the normalised
// question outside the passages the question negates and outside the labels that a bound 不 or
// 非 turns into another word (可售库存 in 不可售库存). A shorter label gives way to a longer one
// only where every occurrence of it lies inside the longer label.
#pragma once

#include "../../common/figures.h"
#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

using planner::Span;
using planner::Spans;

// An occurrence of a field label right after a bound 不 or 非, which the span leaves out.
struct BoundWord {
  Span span;
  bool metric;
};

// The normalised question and the stretches where a field label names nothing: the passages it
// negates, and the labels that a bound 不 or 非 turns into another word, with every label inside
// them (销售额 in 非广告销售额 when 广告销售额 is a label). Its figure words name labels too, where
// they stand outside every label (营业额, but not 库存 in 可售库存) and outside those stretches.
struct Question {
  py::Str text;
  Spans negated;
  std::vector<BoundWord> bound;
  std::vector<planner::FigureHit> figures;
  Spans refusals;  // the breakdowns refused in so many words (不用分ASIN), also in `negated`
  // The words that rank by a rule (卖得最多) where the question names the rank's figure itself
  // (按销售额来): they rank, and name no figure.
  Spans overruled;

  // Where a figure word names the label, or nothing.
  std::optional<std::size_t> figure_position(const py::Str& label) const;
};

// Reads the question against the labels of the guidance and of the authorised fields.
Question read_question(const py::Str& query, const py::Dict& guidance,
                       const py::Dict& authorized_field_labels);

// True when some occurrence of the label (left to right, without overlap) lies outside every
// negated passage and every bound word.
bool label_is_named(const Question& question, const py::Str& label);

// The records of `field_guidance[kind]` that the question names, in question order.
std::vector<py::Dict> requested_fields(const py::Dict& guidance, const char* kind,
                                       const Question& question);

// Labels named in natural language that belong to two or more physical fields.
py::List ambiguous_natural_field_labels(const py::Dict& guidance, const Question& question);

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
