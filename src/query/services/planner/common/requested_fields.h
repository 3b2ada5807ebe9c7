// The fields that a user names for a question, as the planner and its entry accept them.
#pragma once

#include "extension/parameter.h"

namespace kelvra {

// Far more than one question names, and about as many unknown names as a plan can report within
// its output size; a longer list is refused before anything reads it.
inline constexpr std::size_t MAX_REQUESTED_FIELDS = 200;

using RequestedFields = py::Texts<MAX_REQUESTED_FIELDS>;

}  // namespace kelvra
