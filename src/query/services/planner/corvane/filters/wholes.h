// A member's share of the whole or its place among the others (B0C1234567占全部ASIN的比例,
// 美国加拿大加起来占总销量几成, 九部在部门里排第几): the whole's rows answer it, never the member's
// row alone.
#pragma once

#include "../../common/ledger.h"
#include "../../common/text.h"
#include "extension/py.h"
#include "shop_sites.h"

namespace kelvra::corvane {

// Gives the planned template the rows of every member of the field that a filter keeps to the
// member whose share or place is asked: the filter goes, the field becomes a dimension, the rows
// come ordered by the figure and uncut, and the answer is told which row to read and how. Gives
// where the words of the share or the place stand in `query`, none when nothing was widened.
// A shop of `shops` that the share takes as its whole (星禾-美国占星禾的比例) keeps the field to
// the shop's channels, and its sum is the whole. The words of the place are quoted as the user
// wrote them, through `ledger`.
planner::Spans widen_to_the_whole(py::Dict contract, py::Dict execution, const py::Str& query,
                                  const py::Object& pending, const std::vector<ShopWhole>& shops,
                                  const planner::Ledger& ledger, const py::Object& time_spans);

// Whether each member's share is asked as well as, or instead of, their sum: 各自, 分别, 各占.
bool asks_each_as_well(const py::Str& query);

// Whether a word that bounds a whole (里, 中, 当中, 内) stands at `at`, blanks and 站 aside:
// 在一部里, 美国站内, 星禾里日本站占多少.
bool within_at(planner::TextView text, std::size_t at);

// Whether the question's words name a value that a filter may take (日本站, 九部, B0C1234567,
// 星禾-美国, 渠道为…): then a share or a rank that names no breakdown may be answered by the
// member's field, which only the filter stage binds.
bool names_a_member(const py::Str& query);

// The key of the execution reference under which the contract builder leaves the ask for the rows
// of a share or a rank that names no breakdown but a member: {"message", "confirmation", "share"},
// or for a rank {"message", "confirmation", "rank", "fields"}, the rank as written and the
// dataset's fields to rank by.
// The filter stage takes it away, and asks it where the members give no rows. A share over rows
// named leaves only {"share"}: nothing to ask, but the member's field to widen.
inline constexpr const char* PENDING_ROWS_ASK = "pending_rows_ask";

// Where a bound on the one total row (九部和二部都过万了吗) stands on several members of one
// field, breaks the rows down by that field and tells the answer to hold each member to the bound,
// unless `query` asks of their sum (合计, 加起来).
void hold_the_bound_to_each_member(py::Dict contract, py::Dict execution, const py::Str& query);

// Asks the user which rows the plan should run, with `message` and `confirmation`: nothing runs.
void ask_for_rows(py::Dict contract, py::Dict execution, const py::Object& message,
                  const py::Object& confirmation);

// Asks `pending` where the planned template still has no rows but the total.
void ask_for_pending_rows(py::Dict contract, py::Dict execution, const py::Str& query,
                          const py::Object& pending);

}  // namespace kelvra::corvane
