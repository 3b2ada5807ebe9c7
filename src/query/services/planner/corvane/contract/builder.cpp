/*
 * Sets up a builder's starting state, taking the nested dicts that its steps read out of the plan
 * once, so that build() begins from fixed inputs.
 */
#include "builder.h"

namespace kelvra::corvane {

// Members are initialised in the order the class declares them, whatever the order here: guidance_
// must stay declared before dataset_, and platform_ before resolution_ and component_, which are
// read out of them. typos_ is only a reference, so the caller's vector must outlive the builder.
ContractBuilder::ContractBuilder(const py::Dict& internal, const py::Str& query,
                                 const py::Dict& labels, const py::Dict& names,
                                 const py::Dict& summaries, const Spans& metric_terms,
                                 const Spans& metric_words, const Spans& domain_words,
                                 const std::vector<planner::Typo>& typos, planner::Ledger* ledger,
                                 const std::optional<py::Str>& time_text)
    : internal_(internal),
      query_(query),
      labels_(labels),
      names_(names),
      summaries_(summaries),
      metric_terms_(metric_terms),
      metric_words_(metric_words),
      domain_words_(domain_words),
      typos_(typos),
      ledger_(ledger),
      time_text_(time_text),
      selection_(dict_at(internal, "selection")),
      guidance_(dict_at(internal, "selected_dataset_guidance")),
      dataset_(dict_at(guidance_, "dataset")),
      platform_(dict_at(internal, "requested_platform_scope")),
      resolution_(dict_at(platform_, "enum_resolution")),
      component_(dict_at(platform_, "component_lookup")),
      internal_action_(text_or(internal, "next_action", "")) {}

}  // namespace kelvra::corvane
