/*
 * Turns an internal plan and its question into the contract dict, in two layers.
 * build_model_contract reads the raw question, passes its text and typos to model_contract, has a
 * tie at the cut told, and strips marks meant for the filter stage. model_contract fills in
 * defaults and runs one ContractBuilder, whose build() is a fixed series of steps that share their
 * results through members such as status_ and model_view_. The clarify methods gather what must be
 * asked and set the status.
 */
#include "assembly.h"

#include "../filters/follow_ups.h"
#include "../services.h"
#include "builder.h"
#include "ranks.h"
#include "tie_at_cut.h"
#include "time_window.h"

namespace kelvra::corvane {

// The fallback is for an absent key alone: a value that is present is turned to text as it is,
// even where it is empty.
py::Str text_or(const py::Dict& map, const char* key, const char* fallback) {
  const auto found = map.find(key);
  return found ? found->str() : py::Str(fallback);
}

py::Dict ContractBuilder::build() {
  decide_status();
  start_model_view();
  write_platform_scope();
  write_grain_disclosure();
  write_default_dataset();
  write_next_action();
  if (scope_) write_time_texts(model_view_, *scope_, query_, figures_apart_);
  write_recommended_fields();
  write_clarification_and_recovery();
  build_execution_ref();
  build_answer_contract();
  // The members are read only here, after the last step, so a status changed by a later step still
  // reaches the caller.
  return {{"contract", MODEL_CONTRACT},
          {"query_mode", "dataset_query"},
          {"data_state", text_or(internal_, "data_state", "missing")},
          {"metadata_source", text_or(internal_, "metadata_source", "")},
          {"metadata_version", text_or(internal_, "metadata_version", "")},
          {"status", status_},
          {"model_view", model_view_},
          {"answer_contract", answer_contract_},
          {"execution_ref", execution_ref_}};
}

void ContractBuilder::clarify(const char* reason, const char* confirmation) {
  // Wrapping the text in a Str picks the other overload; passing the pointer on would call this
  // one again without end. A null confirmation leaves only the reason, so reasons_ and
  // confirmations_ can differ in length and must not be paired by index.
  if (confirmation) return clarify(reason, py::Str(confirmation));
  status_ = "clarify_required";
  reasons_.push_back(reason);
  // The empty entry keeps one grain ask for each grain reason added here, even where the ask has
  // no words.
  if (std::string_view(reason) == "grain") grain_asks_.emplace_back();
}

void ContractBuilder::clarify(const char* reason, const py::Str& confirmation) {
  status_ = "clarify_required";
  reasons_.push_back(reason);
  confirmations_.push_back(confirmation);
  // 需要先确认查询粒度 says nothing of what the rows lack: each ask of the grain says its own.
  if (std::string_view(reason) == "grain") grain_asks_.push_back(confirmation);
}

void ContractBuilder::clarify_worded(const char* reason, const py::Str& message) {
  clarify(reason, message);
  // clarify has already stored both in separate lists; this pair keeps the message tied to its
  // reason.
  worded_asks_.emplace_back(reason, message);
}

py::Dict model_contract(const py::Dict& internal, const py::Str& query,
                        const std::optional<py::Dict>& authorized_field_labels,
                        const std::optional<py::Dict>& dataset_names_zh,
                        const std::optional<py::Dict>& dataset_summaries_zh,
                        const Spans& metric_terms, const Spans& metric_words,
                        const Spans& domain_words, const std::vector<planner::Typo>& typos,
                        planner::Ledger* ledger, const std::optional<py::Str>& time_text) {
  const bool has_labels = authorized_field_labels && !authorized_field_labels->empty();
  // An empty dict of labels counts as none given, and both keys are put in with empty lists.
  const py::Dict labels = has_labels
                              ? *authorized_field_labels
                              : py::Dict{{"dimensions", py::List()}, {"metrics", py::List()}};
  return ContractBuilder(internal, query, labels, dataset_names_zh.value_or(py::Dict()),
                         dataset_summaries_zh.value_or(py::Dict()), metric_terms, metric_words,
                         domain_words, typos, ledger, time_text)
      .build();
}

py::Dict build_model_contract(const py::Dict& internal, const py::Str& query,
                              const std::optional<py::Dict>& authorized_field_labels,
                              const std::optional<py::Dict>& dataset_names_zh,
                              const std::optional<py::Dict>& dataset_summaries_zh) {
  // Named so that it lives until the return, across the building of the contract and the telling
  // of the tie; an unnamed temporary would end on this line.
  const KeptRanks kept_ranks;
  const planner::QuestionText question = planner::read_question_text(query);
  const py::Dict contract = tell_tie_at_cut(
      model_contract(internal, question.text, authorized_field_labels, dataset_names_zh,
                     dataset_summaries_zh, {}, {}, {}, question.typos, nullptr));
  // The marks left for the filter stage, which this contract does not go through.
  if (const auto execution = contract.get("execution_ref").try_as<py::Dict>()) {
    // copy() is what duplicates a dict; this only wraps the same one again, so the pop changes the
    // contract returned below.
    py::Dict(*execution).pop(PERIOD_ASKED_APART);
    py::Dict(*execution).pop(TIME_SPANS);
  }
  return contract;
}

}  // namespace kelvra::corvane
