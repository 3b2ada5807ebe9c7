// Ranks that run across the rows of two fields and are not one rank over their pairs: the first
// rows of one field and the best of another among their rows (销量前三的国家里哪个ASIN卖得最好),
// the field where the best of another sells (销量最高的ASIN在哪个国家卖), and two ranks asked in
// one question, one of each field (哪个国家销量最高，哪个ASIN卖得最好).
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

// What the answer must do where each clause asks the first of its own field (哪个国家销量最高，
// 哪个ASIN卖得最好); `sorted` is how the rows come ordered, "" where they come unsorted.
std::optional<py::Str> ranks_apart_zh(const py::Str& text, const AskedRanks& ranks,
                                      const std::vector<py::Dict>& dimensions,
                                      const py::Str& sorted);
// What the answer must do where the rank over `outer`'s first rows (前三 of 前三的国家) is followed
// by another of `inner` among their rows (哪个ASIN卖得最好), written from `inner_at`.
py::Str best_among_firsts_zh(const py::Str& text, const AskedRanks& ranks, planner::Span outer,
                             const py::Dict& group, const py::Dict& inner, std::size_t inner_at,
                             const py::Str& sorted);
// What the answer must do where the field is asked in which the first of another sells
// (销量最高的ASIN在哪个国家卖), with no rank inside it.
py::Str where_first_sells_zh(const py::Str& text, planner::Span outer, const py::Dict& group,
                             const py::Dict& asked, const py::Str& sorted);
// The word right before `at` (blanks and a comma between) that picks among the rows named before
// it: 里 of 前三的国家里哪个ASIN, 当中 of 前三的国家当中，哪个ASIN.
std::optional<planner::Span> among_word_before(planner::TextView text, std::size_t at);
// Whether 哪 at `at` asks which members there are: 都有哪些ASIN.
bool asks_members(const py::Str& text, std::size_t at);
// What the answer must do where the members of one field are asked of the first rows of another
// (销量前三的国家都有哪些ASIN).
py::Str members_of_firsts_zh(const py::Str& text, planner::Span outer, const py::Dict& group,
                             const py::Dict& asked, const py::Str& sorted);
// Whether 哪 at `at` asks where something sells: 在哪个国家, 主要在哪个国家, 是在哪个渠道.
bool asks_where(const py::Str& text, std::size_t at);
// The words of a question that carry a rank across two fields: 卖, 卖的 and 主要 of 主要在哪个国家
// 卖的, and 里面 or 当中 before the 哪 that picks among the rows named before it.
planner::Spans field_step_words(const py::Str& text);

}  // namespace kelvra::corvane
