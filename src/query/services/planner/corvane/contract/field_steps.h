// Ranks that run across the rows of two fields and are not one rank over their pairs: two ranks
// asked in one question, one of each field (哪个国家销量最高，哪个ASIN卖得最好), and the words that
// carry a rank from one field to another; a rank among the first rows of another field comes in
// first_rows_steps.h. A third field may be asked beside them (在哪个国家哪个渠道卖,
// 哪个渠道哪个ASIN最好), or be the group a rank runs in (各渠道销量最高的ASIN在哪个国家卖); each
// step adds up the rows by the figure it names.
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

// What the answer of such ranks must do, and whether their two steps rank by figures of their own
// (哪个国家销售额最高，哪个ASIN销量最高): then no one figure ranks the rows, whatever order they
// come in.
struct FieldSteps {
  py::Str reason;
  bool figures_apart = false;
};

// The figure that the words of [from, to) of `text` rank by: the one figure queried, or the one
// their rank stands on (销量 of 哪个ASIN销量最高, and of 卖得最好); "" where they name none.
py::Str step_figure(const py::Str& text, std::size_t from, std::size_t to,
                    const std::vector<py::Dict>& metrics);
// What a step adds up: its figure, quoted (“销量”), or the rows' figures where it names none.
py::Str summed(const py::Str& figure);

// In each of these, `metrics` are the figures queried, each step's own taken from its words, and
// `sorted` is how the rows come ordered, "" where they come unsorted.
// What the answer must do where each clause asks the first of its own field (哪个国家销量最高，
// 哪个ASIN卖得最好).
std::optional<FieldSteps> ranks_apart_zh(const py::Str& text, const AskedRanks& ranks,
                                         const std::vector<py::Dict>& dimensions,
                                         const std::vector<py::Dict>& metrics,
                                         const py::Str& sorted);
// Where a 哪 at or after `from` asks of `field`: 哪个渠道, 在哪个渠道, 哪一个ASIN.
std::optional<std::size_t> asked_of(const py::Str& text, const py::Dict& field, std::size_t from);
// The word right before `at` (blanks and a comma between) that picks among the rows named before
// it: 里 of 前三的国家里哪个ASIN, 当中 of 前三的国家当中，哪个ASIN.
std::optional<planner::Span> among_word_before(planner::TextView text, std::size_t at);
// Where the pick among the rows named before the 哪 at `at` opens: at that word, or at a comma
// alone (前三的国家，哪个ASIN).
std::optional<std::size_t> pick_among_opens(planner::TextView text, std::size_t at);
// Whether 哪 at `at` asks which members there are: 都有哪些ASIN.
bool asks_members(const py::Str& text, std::size_t at);
// Whether 哪 at `at` asks where something sells: 在哪个国家, 主要在哪个国家, 是在哪个渠道.
bool asks_where(const py::Str& text, std::size_t at);
// Whether the words from `from` on ask where something sells: 主要在哪个国家 of 它主要在哪个国家卖.
bool where_follows(const py::Str& text, std::size_t from);
// The words of a question that carry a rank across two fields: 卖, 卖的 and 主要 of 主要在哪个国家
// 卖的, and 里面 or 当中 before the 哪 that picks among the rows named before it.
planner::Spans field_step_words(const py::Str& text);

}  // namespace kelvra::corvane
