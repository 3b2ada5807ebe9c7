// Shares of a total: 各国家销售额占比 asks for each row's part of the whole, which the rows of the
// breakdown give; no field of a dataset holds it.
#pragma once

#include "../../common/figures.h"
#include "../text.h"

namespace kelvra::corvane {

// The share words of the question that stand right after a figure in `figures` (销售额占比,
// 销量的比例, sales share), or after a field label in `labels` where a figure is named elsewhere
// (销售额前5的ASIN的占比).
planner::Spans share_words(const py::Str& normalized_question, const planner::Spans& figures,
                           const planner::Spans& labels);

// The share words that imply a figure where none is named (各国家占比, 九部的比重): each row's
// share of the amount sold. A member's share of a whole (远川占整体多少) is the filter stage's to
// widen, and is none of these; but where the rows are `broken_down` (各渠道占多少, 各国家占几成),
// every such word asks each row's share.
planner::Spans implied_row_shares(const std::vector<planner::FigureHit>& figures,
                                  bool broken_down = false);

// The shares asked of rows broken down, where no share word stands by a figure: 各渠道销量占多少,
// 各国家占几成, 各部门贡献了百分之几.
planner::Spans broken_down_shares(const py::Str& normalized_question);

// The shares whose whole is a period written last in its clause, with no word of how much after
// it: 上周销量占本月, 各渠道双十一销量占整个11月, 上月占全年。
planner::Spans period_whole_shares(const py::Str& normalized_question);

// Whether 各, 各自 or 分别 before 占 asks each row's part anywhere in the question (前三的国家各占
// 多少): of the top rows, each one's share, not their sum's.
bool asks_each_share(const py::Str& normalized_question);

// Where 各 asks each row's part (各占多少, 分别占几成): right after a figure in `figures`, or
// anywhere once `shares` holds a share word (占比最大，各占多少).
planner::Spans each_share_words(const py::Str& normalized_question, const planner::Spans& shares,
                                const planner::Spans& figures);

// The labels of `fields` as a disclosure quotes them: 销售额”“销量, inside the outer quotes.
py::Str labels_of(const std::vector<py::Dict>& fields);

// What the answer of a share must say: the rows come without it, and each is its figure over the
// total of every row. `limited` is the count of rows a rank asked for, which the query then does
// not cut, since the total needs every row.
py::Str share_disclosure_zh(const std::vector<py::Dict>& metrics,
                            const std::vector<py::Dict>& dimensions, const py::Object& limited);

// Where the normalised question asks what the top rows of a rank come to together, as a part of
// the whole (前三名加起来占多少, 前5的SKU合计占几成); none where it asks no such share.
std::optional<planner::Span> summed_share_word(const py::Str& normalized_question);

// What the answer of that share must say: every row comes back sorted, and the share is the sum
// of the first `limited` rows over the total of every row. `rank` is the rank as written (前三名).
py::Str summed_share_disclosure_zh(const std::vector<py::Dict>& metrics,
                                   const std::vector<py::Dict>& dimensions,
                                   const py::Object& limited, const py::Str& rank);

// Whether `note` is that disclosure, which a share of one member's top rows tells in its place.
bool is_summed_share_disclosure(const py::Str& note);

}  // namespace kelvra::corvane
