// A part named after a word that points at a member's whole (九部上周销量多少，其中美国多少): the
// rows of the part's field inside the member answer both, their sum the member's total and the
// part's row the follow-up.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Plans the rows of `field` (labelled `label`) inside the members the plan keeps to, where its
// filter keeps one member, `part` as written, and the plan is one total; tells the answer how
// `pointing` was read of `whole` (the members before it, quoted). False where the rows cannot say
// both, and nothing is changed.
bool answer_the_part_from_rows(py::Dict contract, py::Dict execution, const py::Str& field,
                               const py::Str& label, const py::Str& part, const py::Str& pointing,
                               const py::Str& whole);

}  // namespace kelvra::corvane
