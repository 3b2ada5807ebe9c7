// How far apart two places of a ranking are (第一比第二多多少, 第二名差第一多少,
// 冠军和亚军差距多大), which no field holds: the rows down to the lower place give both, and the
// answer takes their difference.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

struct PlaceGap {
  std::int64_t higher = 0;  // the better place, 1 for 第一
  std::int64_t lower = 0;   // the other, past it
  py::Str written;          // the two places as the question sets them against each other
  planner::Spans spans;     // the places, the word between them and the word that asks the gap
};

// The first two places that the question sets against each other, counted from the top; none
// where it sets none, or both are one place.
std::optional<PlaceGap> read_place_gap(const py::Str& query);

// What the answer must say: the rows come sorted by `figure` from the top, down to the lower
// place, and the gap is the higher place's `figures` less the lower one's.
py::Str place_gap_disclosure_zh(const PlaceGap& gap, const py::Str& figure, const py::Str& figures);

}  // namespace kelvra::corvane
