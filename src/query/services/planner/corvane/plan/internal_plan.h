// The internal plan `corvane_contract_v1` of one question: metadata readiness, the validated
// intent rules, osveld's dataset selection, the field guidance, the platform scope and the next
// action. Maintainers read it; the agent reads the model contract projected from it.
#pragma once

#include "../../common/requested_fields.h"
#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

py::Dict build_corvane(const py::Object& adapter, const py::Str& query,
                       const RequestedFields& requested_fields,
                       const py::Object& authorized_platform_values,
                       const std::optional<py::Dict>& rules, const py::Object& top_n,
                       const py::Object& refresh_fn);

// The internal plan, and where the normalised question reads a metric term of the validated rules:
// a figure that the question asks for (冗余 in 冗余库存) may be carried by no field of the chosen
// dataset, and `metric_words` the whole words those terms stand in (退货率 for 货率). `vocabulary`
// is where it reads the rules' other words: domains, platforms, ad types and grains, and
// `domain_words` where it reads the words of a domain among them (出单, 断货, 退货).
struct InternalPlan {
  py::Dict plan;
  planner::Spans metric_terms;
  planner::Spans metric_words;
  planner::Spans vocabulary;
  planner::Spans domain_words;  // of the vocabulary, the words that name a domain
};

InternalPlan plan_question(const py::Object& adapter, const py::Str& query,
                           const RequestedFields& requested_fields,
                           const py::Object& authorized_platform_values,
                           const std::optional<py::Dict>& rules, const py::Object& top_n,
                           const py::Object& refresh_fn);

// One of the nine action codes, from the selection, its guidance and the platform scope.
py::Str next_action(const py::Dict& selection, const std::optional<py::Dict>& guidance,
                    const py::Dict& platform_scope);

}  // namespace kelvra::corvane
