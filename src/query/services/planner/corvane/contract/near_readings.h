// A figure that the account lacks but that two of its figures give a near reading of (客单价 as
// the amount per unit sold, 周转 as the days the sellable stock lasts): the ask that names the
// missing figure offers that reading, where the figures it offers hold both.
#pragma once

#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

// What follows the offer of `offered` (the labels the ask names) for the missing figures
// `absent`, each reading after a "；", or "" where none applies.
py::Str near_readings_zh(const std::vector<py::Str>& absent, const py::List& offered);

}  // namespace kelvra::corvane
