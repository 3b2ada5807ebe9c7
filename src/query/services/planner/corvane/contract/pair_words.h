// The word that names the pairs of two fields' rows: 哪个国家和哪个ASIN组合销量最高, 国家和渠道的
// 搭配, 国家和ASIN，哪个组合卖得最好. The rows by both fields are those pairs, so the word asks
// for nothing more than the rows by both.
#pragma once

#include "../text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The pair words right after the last of the fields the rows are split by, where there are two
// of them or more.
planner::Spans pair_words(const py::Str& text, const planner::Spans& breakdowns);

}  // namespace kelvra::corvane
