// The words that a 哪个 may name a field by: its labels as the question writes them, and the
// short words staff use after it, 站 and 市场 for the country, 店 for the channel
// (在哪个站卖得最好, 在哪个店卖得最好).
#pragma once

#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

std::vector<py::Str> words_after_which(const py::Dict& dimension);

}  // namespace kelvra::corvane
