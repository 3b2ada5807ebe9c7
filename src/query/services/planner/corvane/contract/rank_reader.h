// The rank reader: what the question asks of ranks, collected in the order the question writes
// them, and the order words of the whole question.
#pragma once

#include "ranks.h"

namespace kelvra::corvane {

// What the question asks, as it is read from left to right: the first count or place decides,
// and any other that differs from it makes several.
class RankReader {
 public:
  void count(const py::Str& written, std::optional<std::int64_t> rows, End end, bool days) {
    note(end);
    // 第一, 第1名: the first row, which beside the last one (最后一名比第一名) is the top end.
    first_place_ = first_place_ ||
                   (end == End::unstated && rows == 1 && written.code_points().starts_with(U"第"));
    ranks_.days = ranks_.days || days;
    if (ranks_.written.empty() && !ranks_.place) {
      ranks_.written = written;
      ranks_.count = rows;
      ranks_.end = end;
    } else if (ranks_.place || (end == End::bottom) != (ranks_.end == End::bottom) ||
               rows != ranks_.count) {
      ranks_.several = true;
    }
  }

  void place(Place place) {
    note(place.end);
    if (ranks_.written.empty() && !ranks_.place) {
      ranks_.end = place.end;
      ranks_.place = std::move(place);
    } else {
      ranks_.several = true;
    }
  }

  void spotted(planner::Span span) { ranks_.spans.push_back(span); }
  void comparative(bool lower) {
    ranks_.order_asked = true;
    (lower ? less_ : more_) = true;
  }
  void number(const py::Match& match, const char* group) {
    if (match.start(group) < match.end(group))
      ranks_.numbers.push_back({match.start(group), match.end(group)});
  }

  AskedRanks finish(const py::Str& query);

 private:
  void note(End end) {
    top_ = top_ || end == End::top;
    bottom_ = bottom_ || end == End::bottom;
  }

  AskedRanks ranks_;
  bool top_ = false;
  bool bottom_ = false;
  bool first_place_ = false;
  bool more_ = false;  // a comparative of each end: 哪个多, 谁低
  bool less_ = false;
};

}  // namespace kelvra::corvane
