// The listing-diagnosis report of one Rufus diagnosis result.
#pragma once

#include "extension/dict.h"

namespace kelvra::rufus {

// The structured report when the result has a usable one, else the report of its answers, else
// the empty text.
py::Str format_data(const py::Object& self, const py::Dict& data);

}  // namespace kelvra::rufus
