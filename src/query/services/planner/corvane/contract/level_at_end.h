// A level read at each month's end, as the question says it (按月底的数, 以月底为准): the time
// parser reads the words as the day a level is taken on, and tells how in `level_at_end_zh`.
#pragma once

#include <optional>

#include "fields.h"

namespace kelvra::corvane {

// What the answer must say of the day each level is read on, where every figure is a level.
std::optional<py::Str> level_at_end_zh(const std::optional<py::Dict>& scope,
                                       const SelectedFields& fields);

// What the user is asked where a figure added up over days stands beside the words: 按月底的数
// of 每月销量 is no level, and may mean the month's last days or the month's total.
std::optional<py::Str> level_at_end_asked_zh(const std::optional<py::Dict>& scope,
                                             const SelectedFields& fields);

}  // namespace kelvra::corvane
