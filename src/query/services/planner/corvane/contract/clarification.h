// What the agent asks the user when a plan needs clarification: one Chinese message per reason
// code, cards of the competing datasets, and labels that look like the fields the user named.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

inline constexpr std::size_t MAX_CANDIDATE_CARDS = 3;

// The reason of an ask for what no dataset of the account holds: another seller's figures, or a
// currency that the service does not report in.
inline constexpr const char* OUTSIDE_DATA_REASON = "outside_account_data";

// The messages by clarification code, and the two reasons behind "business_dataset", as the module
// publishes them.
py::Dict clarification_messages();
py::Dict business_dataset_messages();

// The ask for a figure where the question names none that the account holds, naming the figures
// it does hold (rather than topics it may not): it starts with these words.
inline constexpr const char* ACCOUNT_FIGURES_ASK_ZH =
    "未能识别出明确的业务范围与指标：当前账号的数据集可查的指标有";

py::Str clarification_message(const py::Str& code, const py::Dict& selection,
                              const py::Dict& dataset_names_zh);

py::List candidate_cards_zh(const py::Dict& selection, const py::Dict& dataset_names_zh,
                            const py::Dict& dataset_summaries_zh);

// Up to three authorised labels per unknown field, ranked by shared character bigrams.
py::List field_suggestions(const std::vector<py::Str>& unknown_fields,
                           const py::Dict& authorized_field_labels);

}  // namespace kelvra::corvane
