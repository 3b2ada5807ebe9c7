// The ways a question sets rows against one member besides 比九部高: a verb of more or less
// before it (高于日本, 超过九部, 不低于加拿大), and the member first with the rows asked after
// 比 (日本的销量比哪些国家高).
#pragma once

#include <optional>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct MemberComparison {
  planner::Span against;        // the words that set the rows against the member
  planner::Span between{0, 0};  // where the figure compared may be named, past the member
  bool more = false;            // the rows above the member, else those below
  bool denied = false;          // the rows not above (or not below) it, its equals among them
  bool gap = false;             // each row's gap to the member asked as well
  bool ratio = false;           // each row's multiple of the member asked as well
  bool none_asked = false;  // 没比日本高的国家吗: whether none is above it, or the rows not above
};

// 高于日本, 超过了九部, 少过加拿大, 不超过美国: the verb right before the member at `at` (ending at
// `end`), none before a multiple of it (高于日本的两倍).
std::optional<MemberComparison> compared_by_verb(const planner::Text& text,
                                                 const py::Str& normalized, std::size_t at,
                                                 std::size_t end);

// 日本的销量比哪些国家高, 九部比哪几个部门卖得少: the member first; the rows asked are those it
// stands above (or below), so the direction turns.
std::optional<MemberComparison> member_before_which(const py::Str& normalized, std::size_t at,
                                                    std::size_t end);

// 比加拿大低的国家，各低多少: the gap to the member asked in the clause after the rows, from
// `from` (where the comparison ends) to the end of that ask.
std::optional<planner::Span> gap_asked_later(const py::Str& normalized, std::size_t from);

}  // namespace kelvra::corvane
