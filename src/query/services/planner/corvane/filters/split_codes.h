// A product code written with one blank or dash inside it: 「QM 10023」, 「qm-10023」 for the SKU
// QM10023. The two pieces are one code only where the account holds the code they spell together;
// otherwise they stay two words, and a blank between two codes (QM10023 QM10024) joins nothing.
#pragma once

#include "../spans.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Two runs of Latin letters and digits with one blank or dash between them, where the question
// writes them.
struct SplitCode {
  planner::Span span;  // in the question's code points, the blank or dash inside
  py::Str written;     // as the question writes it
  py::Str joined;      // the two pieces written together
};

// Every pair of neighbouring runs so split that holds letters and digits both, overlapping ones
// too (SKU1 QM 10023 gives 「SKU1 QM」 and 「QM 10023」). Empty where the question's NFKC form does
// not keep its offsets.
std::vector<SplitCode> split_codes(const py::Str& query);

// The question with each code in `codes` written whole: its blank or dash moves to after the
// code, so that every other offset stays where it was.
py::Str with_codes_joined(const py::Str& query, const std::vector<SplitCode>& codes);

// What the answer says of a code read from its pieces.
py::Str split_code_note(const SplitCode& code, const py::Str& label, const py::Str& member);

}  // namespace kelvra::corvane
