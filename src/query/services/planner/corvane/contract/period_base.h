// Two periods of one window by day set against each other (上周和本周比, 本周比上周): which of
// them is the base of the change, as the question writes it, and which way the change is read.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// What the answer must say of the base where `text` compares the two `periods` (each with its
// label_zh, start and end, earlier first); none where it compares nothing, or names other than
// two periods. A stock level (`stock`) is compared as levels, never per day.
std::optional<py::Str> periods_base_zh(const py::List& periods, const py::Str& text, bool stock);

}  // namespace kelvra::corvane
