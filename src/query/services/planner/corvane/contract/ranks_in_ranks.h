// The members of one field picked among the first rows of another's rank: 销量前三的ASIN里有哪些
// 是日本的 asks for the overall first three, then for those of them sold in Japan. Filtered to the
// member, the rank would be the member's own.
#pragma once

#include <optional>

#include "../text.h"

namespace kelvra::corvane {

// What is asked where the question picks the members of one field among the first rows of
// another's rank (销量前三的ASIN里有哪些是日本的): the two steps, which one query cannot take.
std::optional<py::Str> members_in_rank_zh(const py::Str& normalized_question, const py::Str& query);

}  // namespace kelvra::corvane
