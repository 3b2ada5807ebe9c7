// Ranks over the first rows of one field followed by a step of another among their rows: the best
// of it (销量前三的国家里哪个ASIN卖得最好), where the first sells (销量最高的ASIN在哪个国家卖) and
// which members the first rows hold (销量前三的国家都有哪些ASIN).
#pragma once

#include <vector>

#include "extension/py.h"
#include "field_steps.h"
#include "ranks.h"

namespace kelvra::corvane {

// In each of these, `metrics` are the figures queried, each step's own taken from its words, and
// `sorted` is how the rows come ordered, "" where they come unsorted.

// The fields that a step asks of the rows it ranks, from `at`: one (哪个ASIN), or that one and
// another asked after it, as a pair with it (哪个渠道哪个ASIN) or where it sells
// (哪个ASIN卖得最好， 在哪个渠道).
struct AskedFields {
  const py::Dict* field;
  std::size_t at;
  const py::Dict* also = nullptr;
  bool also_where = false;
};
// What the answer must do where the rank over `outer`'s first rows (前三 of 前三的国家) is followed
// by another of `asked` among their rows (哪个ASIN卖得最好).
FieldSteps best_among_firsts_zh(const py::Str& text, const AskedRanks& ranks, planner::Span outer,
                                const py::Dict& group, const AskedFields& asked,
                                const std::vector<py::Dict>& metrics, const py::Str& sorted);
// What the answer must do where the fields are asked in which the first of another sells
// (销量最高的ASIN在哪个国家卖, 在哪个国家哪个渠道卖), with no rank inside them; `several` where
// the rank takes more than one (销量前三的ASIN).
py::Str where_first_sells_zh(const py::Str& text, planner::Span outer, bool several,
                             const py::Dict& group, const AskedFields& asked,
                             const std::vector<py::Dict>& metrics, const py::Str& sorted);
// The same inside each member of `each` (各渠道销量最高的ASIN在哪个国家卖): the first of every
// member's rows is no member's first ASIN.
py::Str where_firsts_of_each_sell_zh(const py::Str& text, planner::Span outer, bool several,
                                     const py::Dict& each, const py::Dict& group,
                                     const AskedFields& asked, const std::vector<py::Dict>& metrics,
                                     const py::Str& sorted);
// What the answer must do where the members of one field are asked of the first rows of another
// (销量前三的国家都有哪些ASIN).
py::Str members_of_firsts_zh(const py::Str& text, planner::Span outer, const py::Dict& group,
                             const py::Dict& asked, std::size_t asked_at,
                             const std::vector<py::Dict>& metrics, const py::Str& sorted);

}  // namespace kelvra::corvane
