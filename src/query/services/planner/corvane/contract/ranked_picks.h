// A pick among the first rows of one field written with its rank before the other field's word:
// 销量前三的国家里销量最高的ASIN, 前两名的渠道中，卖得最好的SKU是哪个. It asks what
// 哪个ASIN销量最高 asks after 里: the best of the one field over the rows of the first members of
// the other.
#pragma once

#include <optional>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"
#include "ranks.h"

namespace kelvra::corvane {

struct RankedPick {
  std::size_t at;     // where the pick's own words start, its figure's or its rank's
  std::size_t field;  // the dimension picked among `dimensions`
  bool inside;        // one inside each of the first rows (每个国家卖得最好的ASIN), not among them
};

// Over two dimensions of `text` (normalised), the pick after the 里, 中 or comma that follows a
// rank of several rows of the other field, or after 每个 and that field's word; `metrics` are the
// figures queried.
std::optional<RankedPick> ranked_pick_among(const py::Str& text, const AskedRanks& ranks,
                                            const std::vector<py::Dict>& dimensions,
                                            const std::vector<py::Dict>& metrics);

// The word that opens such a pick, 里面 of 前三的国家里面销量最高的ASIN, where one does (a comma
// alone may).
std::optional<planner::Span> pick_among_word(const py::Str& text,
                                             const std::vector<py::Dict>& dimensions,
                                             const std::vector<py::Dict>& metrics);

}  // namespace kelvra::corvane
