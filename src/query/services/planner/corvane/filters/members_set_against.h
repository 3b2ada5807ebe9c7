// Two forms of setting members against each other whose answer is no plain gap between rows: one
// member as a multiple or a part of another (九部是二部的几倍), and the sum of some members against
// another (美国和日本加起来比加拿大多多少).
#pragma once

#include <optional>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct MembersSetAgainst {
  planner::Span words;  // what asks it: 是二部的几倍, 加起来比加拿大
  py::Str note_zh;      // how the answer works it out of each member's row
  planner::Span other;  // what the first are set against: 二部, 加拿大
};

// The form that `query` (normalized) asks, when it asks one; `pluses`, where a plus joins two
// members (美国加日本), adds up the members before it.
std::optional<MembersSetAgainst> members_set_against(const py::Str& query,
                                                     planner::Spans pluses = {});

// Whether `query` asks if one member is a multiple or a part written out of another
// (是二部的两倍吗, 比日本多一半吗): their rows answer it, as they do 几倍.
bool asks_written_ratio(const py::Str& query);

// 美国和日本相比上周销量: the words that set the members side by side with no word of the gap,
// which their rows give all the same (相比, 对比, 比较).
planner::Spans bare_comparison_words(const py::Str& query);

}  // namespace kelvra::corvane
