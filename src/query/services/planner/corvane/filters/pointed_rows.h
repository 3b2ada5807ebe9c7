// A word that points back at the rows a rank took before it (上月销量最高的ASIN，它的销售额; 销售额
// 前五的SKU 它们的销量): no member is named, and the word is the ranked row, whose other figures
// come in the same row. Where it may be any of several rows (前五的ASIN 它的销量), the user is
// asked which.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// How the pointing word at `word` of the normalised `text` reads against the rank before it: the
// note that tells the answer so, or, where it may mean several rows, the ask (`asks`). None where
// no rank stands before it alone, or the plan ranks no rows.
// One of the rows a count ranked, picked by a word of its own: the last (最后那个) or the nth.
struct PickedRow {
  bool last = false;
  std::int64_t nth = 0;
  bool from_end = false;  // counted from the last row (倒数第二个)
};

struct PointedRows {
  py::Str told;
  bool asks = false;
  std::size_t rank_start = 0;  // where the rank's words begin
  std::size_t word_start = 0;  // where the pointing word begins, with the 倒数 of 倒数第二个
};
// `unpicked` is `text` with every word that picks a row blanked (unpicked_text), whose ranks are
// those the picks are read against.
std::optional<PointedRows> pointed_rows(const py::Dict& execution, const py::Str& text,
                                        const py::Str& unpicked, planner::Span word,
                                        const py::Str& written, bool several,
                                        std::optional<PickedRow> picked = std::nullopt);

// Where the word that picks a row at `word` of `text` begins: at the 倒数 before it, which counts
// the rows from the last (倒数第二个), or at the word itself.
std::size_t pick_start(planner::TextView text, planner::Span word, const PickedRow& picked);

// `text` with each of `picks`, the words that pick rows, blanked from where they begin, offsets
// kept: the count in 最后一个 and 第二个 picks among the ranked rows and ranks nothing of its own.
py::Str unpicked_text(const py::Str& text, const planner::Spans& picks);

}  // namespace kelvra::corvane
