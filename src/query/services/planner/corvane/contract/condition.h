// A condition on a figure (销售额大于1000, 可售库存100件以上), which a query template has no place
// for: planned without it, the answer would list every row as if it held.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Whether the normalised question binds a comparison word to a number. A rank or row limit
// (前10名), a time window (最近7天, 超过30天前), a date, a code (QM10023) and a value that holds
// digits (部门等于9部) compare nothing.
bool compares_a_number(const py::Str& normalized_query);

}  // namespace kelvra::corvane
