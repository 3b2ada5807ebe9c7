#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The key of the ask for rows (PENDING_ROWS_ASK) under which the contract builder leaves the words
// of a share that a member named beside rows broken down by another field leaves open:
// 日本在所有渠道里占多少 may be 日本's share of the whole or each channel's share within 日本.
inline constexpr const char* OPEN_SHARE = "open_share";

// Asks which of the two shares `pending` leaves open is meant, naming the member that the filters
// bound and the rows broken down; nothing runs. Where the share was widened to the member's whole
// (日本在所有国家里占多少), nothing is left open and this is not called.
void ask_which_share(py::Dict contract, py::Dict execution, const py::Object& pending);

}  // namespace kelvra::corvane
