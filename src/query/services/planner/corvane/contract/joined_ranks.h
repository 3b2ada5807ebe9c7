// Two ranks of two fields joined by 和 or 与, each right before its own field's word:
// 销量前三的国家和销量最高的ASIN, 最好的渠道与最差的SKU. Each is asked on its own, not one rank
// over their pairs.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

struct JoinedRank {
  std::size_t field;    // its dimension among the rows'
  planner::Span rank;   // its rank's words
  planner::Span words;  // the words that ask it, its figure's among them
};

// The two ranks so joined in `text` (normalised), over two dimensions; `metrics` are the figures
// queried, whose label may stand before the second rank.
std::optional<std::array<JoinedRank, 2>> joined_ranks(const py::Str& text, const AskedRanks& ranks,
                                                      const std::vector<py::Dict>& dimensions,
                                                      const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
