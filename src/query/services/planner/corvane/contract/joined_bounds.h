// Two conditions that a row must both meet (可售超过500而且在途是0, 超过100但没过300), or one of
// (销量超过100或销售额超过1万): the words that join them, and what stands between two bounds on one
// figure.
#pragma once

#include <vector>

#include "../text.h"

namespace kelvra::corvane {

// Whether [start, end) of the text holds one word that joins two conditions, and blanks.
bool joins_both(planner::TextView text, std::size_t start, std::size_t end);
// Whether it holds one word that joins two conditions of which a row need meet one (或), and
// blanks.
bool joins_either(planner::TextView text, std::size_t start, std::size_t end);

// Where a negation right before `at` (没过300), and after `from`, begins; `at` where none stands.
std::size_t negated_from(planner::TextView text, std::size_t from, std::size_t at);

// Where the mean word written right before the figure at `at` (且日均销售额), and after `from`,
// begins; `at` where none stands.
std::size_t mean_word_from(planner::TextView text, std::size_t from, std::size_t at);

// Whether [start, end) of the text holds only blanks (超过100，低于300).
bool only_blanks(planner::TextView text, std::size_t start, std::size_t end);

struct Threshold;
// Whether three bounds read are a range and one bound on one figure, one of which a row need meet
// (大于100小于200或者大于500, 低于50或者在200到300之间): a range or-ed with a bound.
bool range_or_bound(const std::vector<Threshold>& read);

// What the answer is told of a second bound at `condition` on another figure than the first's with
// only blanks or a comma between them (销量超过100，低于500元): a row meets both.
py::Str both_unjoined_zh(const py::Str& question, const planner::Span& condition);

}  // namespace kelvra::corvane
