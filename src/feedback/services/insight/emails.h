// E-mail addresses in feedback texts, found in one pass.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

// The text with every match of `\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}\b` (ignoring case,
// boundaries between ASCII word characters and the rest) replaced by the marker: the same result
// as the expression's `sub`, in time linear in the text. Feedback comes from outside, and the
// expression itself is tried at every code point of a run of address characters and follows the
// run to its end each time.
py::Str redact_emails(const py::Str& text, std::u32string_view marker);

}  // namespace kelvra::insight
