// Averages over the days of a window: the words that ask for one, and what its answer must say of
// the days it is taken over.
#pragma once

#include <chrono>

#include "../text.h"

namespace kelvra::corvane {

// Where the question asks for an average (平均值, 均值, 平均) outside the passages in `figures`,
// whose labels may hold the word themselves (平均售价).
planner::Spans average_words(const py::Str& normalized_question, const planner::Spans& figures);
inline bool names_an_average(const py::Str& normalized_question, const planner::Spans& figures) {
  return !average_words(normalized_question, figures).empty();
}

// What the answer of an average per day over the window must disclose: the days it is taken over,
// which are the days that can have rows (today's are not complete yet, so they end yesterday at
// the latest). A stock level is averaged over the days' levels, never summed.
// A "YYYY-MM-DD" text as a day; none for anything else.
std::optional<std::chrono::sys_days> day_of(const py::Object& value);

py::Str daily_average_disclosure_zh(const py::Dict& scope, bool stock);

}  // namespace kelvra::corvane
