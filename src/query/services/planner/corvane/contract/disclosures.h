// The Chinese sentences that explain the platform scope of a plan, the reason a dataset was
// proposed, and what the selected dataset covers beyond the request.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The labels of the platform members, and the labels of candidate reason codes by prefix, as the
// module publishes them.
py::Dict platform_member_labels();
py::List candidate_reason_labels();

// The Chinese label of a platform member ("amazon_sc" is 亚马逊SC), or the member as text.
py::Str member_label(const py::Object& member);

py::List platform_scope_disclosures(const py::Dict& platform, bool blocked);

// One label for the reason codes of a dataset candidate; the first code that matches decides.
py::Str reason_zh(const py::Object& reasons);

// The disclosure of one `grain_coverage` entry: a finer grain, or a slot the dataset cannot filter.
py::Str slot_surplus_disclosure_zh(const py::Str& slot_name, const py::Dict& detail);

}  // namespace kelvra::corvane
