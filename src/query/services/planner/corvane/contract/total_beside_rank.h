// A total asked in a clause of its own before a rank of the rows (九部上月销售额多少，哪个ASIN卖得
// 最好; 美国站上周卖了多少 前三的SKU是哪些), or each row's figure (每个ASIN卖了多少，哪个最好):
// the question asks both, and a limit on the rows would cut off what the first clause is read
// from.
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

struct AskedBeforeRank {
  py::Str clause;  // as the normalised question writes it
  bool rows;       // each row's figure (每个ASIN卖了多少), not their total
  bool after;      // the whole asked after the rank (哪个ASIN最好，九部一共卖了多少)
};

// The clause that asks how much, where the question opens with one and a rank follows it, or
// where a clause after the rank asks the sum of every row; none otherwise. `labels` are the
// normalised labels of the rows: a clause that names them with 每 or 各 (每个ASIN卖了多少) asks for
// each row.
std::optional<AskedBeforeRank> asked_before_rank(const py::Str& normalized_question,
                                                 const std::vector<py::Str>& labels);

// What the answer is told of rows left uncut for what was asked, the first `limit` of which
// answer the rank. With `some_days`, the rows by day hold days that were not asked (the days
// between two periods, the weekdays beside the weekends picked from): only the days asked are
// added up or listed.
py::Str asked_before_rank_zh(const AskedBeforeRank& asked, const py::Object& limit,
                             bool some_days = false);

}  // namespace kelvra::corvane
