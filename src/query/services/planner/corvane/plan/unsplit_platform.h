// An account that keeps no platform apart: no dataset of it names a platform and none has a
// platform field, and its rows are keyed by ASIN, Amazon's own product number. Its data are
// Amazon's, so a question that names 亚马逊 on it is chosen a dataset as if the word were not
// there, planned without a platform filter, and told so. Any other platform, or 亚马逊SC and
// 亚马逊VC, which such rows cannot tell apart, is still asked about.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The question with each word of the bare Amazon group blanked out, where the selection found no
// dataset, Amazon is the one thing it asks beside its business, and the account keeps no
// platform apart.
std::optional<py::Str> query_without_amazon(const py::Str& query, const py::Dict& selection,
                                            const py::Dict& scope, const py::List& cards,
                                            const py::Dict& rules);

// The disclosure of a selection made on that question, where the dataset it chose is keyed by
// ASIN; none where it is not.
std::optional<py::Str> unsplit_amazon_zh(const py::Str& query, const py::Dict& selection,
                                         const py::List& cards, const py::Dict& rules);

// The question with each passage that refuses a platform other than Amazon's blanked out (不含京东,
// 除了沃尔玛以外), where the selection found no dataset, it names no platform but those it refuses,
// and the account's rows are Amazon's: such a refusal leaves out no row. Beside it, the disclosure
// that says so.
struct UnheldRefusals {
  py::Str query;
  py::Str disclosure_zh;
  planner::Spans read;  // the refusals, which the disclosure quotes
};
std::optional<UnheldRefusals> query_without_unheld_refusals(const py::Str& query,
                                                            const py::Dict& selection,
                                                            const py::Dict& scope,
                                                            const py::List& cards,
                                                            const py::Dict& rules);

// The platform that such an account's rows are, by the rules' first term of it (亚马逊), for an
// ask about a platform that no dataset covers to say what there is instead; none where the account
// keeps platforms apart or its rows are not keyed by ASIN.
std::optional<py::Str> account_platform_zh(const py::List& cards, const py::Dict& rules);

}  // namespace kelvra::corvane
