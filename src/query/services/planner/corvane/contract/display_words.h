// How the answer is to write its figures (保留两位小数, 以万为单位, 千分位显示, 横向显示) and the
// time zone that the windows are read in already (按北京时间): instructions to the answer, which
// change no row of the query. They are read and passed on to the answer, never asked about as a
// word that may name goods.
#pragma once

#include "../../common/ledger.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Reads them in `ledger` and tells the planned contract's answer each one; the contract as it is
// otherwise.
py::Dict read_display_words(py::Dict contract, planner::Ledger& ledger);

}  // namespace kelvra::corvane
