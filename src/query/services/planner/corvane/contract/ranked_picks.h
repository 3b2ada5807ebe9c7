// A pick among the first rows of one field written with its rank before the other field's word:
// 销量前三的国家里销量最高的ASIN, 前两名的渠道中，卖得最好的SKU是哪个. It asks what
// 哪个ASIN销量最高 asks after 里: the best of the one field over the rows of the first members of
// the other.
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

struct RankedPick {
  std::size_t at;     // where the pick's own words start, its figure's or its rank's
  std::size_t field;  // the dimension picked among `dimensions`
};

// Over two dimensions of `text` (normalised), the pick after the 里, 中 or comma that follows a
// rank of several rows of the other field; `metrics` are the figures queried.
std::optional<RankedPick> ranked_pick_among(const py::Str& text, const AskedRanks& ranks,
                                            const std::vector<py::Dict>& dimensions,
                                            const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
