// The clause that asks about a member after the question: the words that lead it (那, 还有, what
// about), those that close it (呢, 也看下, too), and what it asks of the member on its way.
#pragma once

#include <optional>
#include <string_view>

#include "../../common/text.h"

namespace kelvra::corvane {

// A word that leads a follow-up clause before its member, and whether it makes the clause one
// without a word that closes it.
struct Lead {
  std::u32string_view word;
  bool alone;
};

struct Clause {
  planner::Span whole;
  bool closed = false;  // by a tail, or a question mark where the clause ends
  bool period = false;  // a period is said again in the clause
  bool rows = false;    // the clause asks the member's rows by another field: 日本各渠道呢
  const Lead* lead = nullptr;
};

// What stands between two members, their suffixes and the blanks and stops around it aside.
planner::TextView between(planner::TextView text, std::size_t from, std::size_t to);

// Whether `words` only set members side by side: 和, 、, and.
bool is_joint(planner::TextView words);

// Whether the member that ends at `from` stands apart from a clause at `to`: more than the words
// that list members stand between them, or a stop where the clause's lead asks its member alone.
bool apart(planner::TextView text, std::size_t from, std::size_t to, bool alone);

// The follow-up clause around the member at `member`, where the words around it make one.
std::optional<Clause> clause_around(planner::TextView text, planner::Span member);

// The clause that asks its figure before the member it is of, after a stop: 多少件是美国站的.
std::optional<Clause> figure_first_clause(planner::TextView text, planner::Span member);

}  // namespace kelvra::corvane
