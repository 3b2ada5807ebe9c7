// What the notes of ranks across two fields are written from: a step's rank and its words, a
// field's label, and how the rows come.
#pragma once

#include <optional>

#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

// The rank's words that end last in [from, to), those written right before them joined to them.
std::optional<planner::Span> last_rank(const AskedRanks& ranks, std::size_t from, std::size_t to);
// A rank's words up to the 的 before what it ranks.
py::Str rank_words(const py::Str& text, planner::Span span);
py::Str label_of(const py::Dict& dimension);
// How the rows come, for the note; `figures_named` where each step names the figure it ranks by.
py::Str rows_sorted(const py::Str& sorted, bool figures_named);

}  // namespace kelvra::corvane
