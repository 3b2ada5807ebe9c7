// An account that keeps no platform apart: no dataset of it names a platform and none has a
// platform field, and its rows are keyed by ASIN, Amazon's own product number. Its data are
// Amazon's, so a question that names 亚马逊 on it is chosen a dataset as if the word were not
// there, planned without a platform filter, and told so. Any other platform, or 亚马逊SC and
// 亚马逊VC, which such rows cannot tell apart, is still asked about.
#pragma once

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

// The platform that such an account's rows are, by the rules' first term of it (亚马逊), for an
// ask about a platform that no dataset covers to say what there is instead; none where the account
// keeps platforms apart or its rows are not keyed by ASIN.
std::optional<py::Str> account_platform_zh(const py::List& cards, const py::Dict& rules);

}  // namespace kelvra::corvane
