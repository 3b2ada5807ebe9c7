// Amounts shown in each country's own currency (各国销售额用当地货币显示, 按本币显示): every
// country the rows or the filter hold has one, and each currency gets a result of its own, from
// which the answer reads that country's rows. Without countries to read it by, or where a
// country's currency is none the amounts can be shown in, it is asked about for that reason.
#pragma once

#include "../../common/ledger.h"
#include "stage.h"

namespace kelvra::corvane {

// Reads the words in `ledger` and leaves the currencies in the stage's plan until its templates
// are made, or asks; nothing where the question asks for no local currency or names a currency
// itself.
void read_local_currency(Stage& stage, planner::Ledger& ledger);

// Takes the currencies that read_local_currency left out of the plan again, whatever became of
// it: none where it left none.
std::vector<py::Str> take_local_currency_codes(const py::Dict& contract);

}  // namespace kelvra::corvane
