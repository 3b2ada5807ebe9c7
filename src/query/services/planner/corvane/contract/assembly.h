// The model contract `corvane_model_contract_v2`, the only layer of a plan that the agent reads:
// what was understood, what must be confirmed or disclosed, and for a plan that can run, a query
// template that is already filled in.
#pragma once

#include "../../common/ledger.h"
#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Marks an auto-selected default-dataset recommendation inside `internal`; changes nothing else.
py::Dict build_model_contract(const py::Dict& internal, const py::Str& query,
                              const std::optional<py::Dict>& authorized_field_labels,
                              const std::optional<py::Dict>& dataset_names_zh,
                              const std::optional<py::Dict>& dataset_summaries_zh);

// The same, knowing where the question reads the `metric_terms` of the intent rules: a figure that
// no named field carries has the dataset's metrics offered rather than the query planned without
// it, and a question that names a figure and compares a number asks too. An ask about a figure
// that no dataset holds quotes the whole word of its term, from `metric_words`. A plain list of a
// field's values asks about the `domain_words` that narrow its rows (出单的ASIN). What the
// contract's readers take of the question is recorded in `ledger`. The `typos` of the question are
// disclosed as read, or asked about where two names fit one. The window is read from `time_text`
// where given: the question with words blanked that the time parser would misread, offsets kept.
py::Dict model_contract(const py::Dict& internal, const py::Str& query,
                        const std::optional<py::Dict>& authorized_field_labels,
                        const std::optional<py::Dict>& dataset_names_zh,
                        const std::optional<py::Dict>& dataset_summaries_zh,
                        const planner::Spans& metric_terms, const planner::Spans& metric_words,
                        const planner::Spans& domain_words, const std::vector<planner::Typo>& typos,
                        planner::Ledger* ledger,
                        const std::optional<py::Str>& time_text = std::nullopt);

// The block reason texts by the internal plan's next action, as the module publishes them.
py::Dict block_reason_messages();

// The declared match policy of filter values, a new copy for every contract.
py::Dict filter_value_match_policy();

}  // namespace kelvra::corvane
