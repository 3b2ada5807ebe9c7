// A total of every row asked beside a rank whose rows come uncut
// (上个月销量最高的ASIN在哪个国家卖得 最好，全部ASIN一共卖了多少;
// 各渠道销量最高的ASIN，所有ASIN一共多少): the rows hold the whole, and the answer is told to add
// them all up beside the steps that take the rank.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Tells the answer of a planned rank left uncut, where another clause of `question` asks the
// total of every row or each row's figure, what that clause is read off.
py::Dict tell_whole_beside_uncut_rank(py::Dict contract, const py::Str& question);

}  // namespace kelvra::corvane
