// A plan that runs has read every passage of its question that may restrict or change what is
// asked. One that none of the readers took (第一 in 上月销量第一的SKU, before ranks of that form
// are read; 头灯 in 上月头灯的销售额, which no field holds) is quoted back and asked about, and the
// query template is withdrawn: the answer would be for another question.
#pragma once

#include "../../common/ledger.h"
#include "extension/py.h"
#include "lacking_fields.h"

namespace kelvra::corvane {

// A passage that names what the account keeps no field of (厨房类目, 加州) is asked about for
// that reason, beside the fields of `account`. `rows_asked` is the number of rows that the rank
// first asked for (倒数两名), which a pointer may repeat (是哪两个) though the limit was lifted
// since.
py::Dict ask_about_unread_passages(py::Dict contract, const planner::Ledger& ledger,
                                   const AccountFields& account, const py::Object& rows_asked);

// The attribute that an unread passage names and no field of `account` holds; `question` is the
// text of the ledger that holds the passage, as code points.
std::optional<LackingMention> names_lacking_field(const planner::Text& question,
                                                  const planner::Passage& passage,
                                                  const AccountFields& account);

}  // namespace kelvra::corvane
