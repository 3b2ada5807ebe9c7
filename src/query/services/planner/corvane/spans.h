// Which of many spans of one text hold a given span, answered without walking them all.
#pragma once

#include <cstddef>
#include <vector>

#include "../common/text.h"

namespace kelvra::corvane {

class Enclosures {
 public:
  // Spans lie within a text of `length` code points.
  explicit Enclosures(std::size_t length) : farthest_(length + 2, 0) {}

  void add(const planner::Span& span);
  // Whether an added span holds `inner`: starts at or before it and ends at or after it.
  bool hold(const planner::Span& inner) const;
  // Whether an added span that is longer than `inner` holds it.
  bool strictly_hold(const planner::Span& inner) const;

 private:
  // The farthest end, plus one, of the spans that start at or before a position: a Fenwick tree
  // of running maxima, zero where no span starts yet.
  std::size_t farthest_end_through(std::size_t start) const;
  std::vector<std::size_t> farthest_;
};

}  // namespace kelvra::corvane
