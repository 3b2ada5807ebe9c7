#include "spans.h"

#include <algorithm>

namespace kelvra::corvane {

void Enclosures::add(const planner::Span& span) {
  for (std::size_t node = span.start + 1; node < farthest_.size(); node += node & -node) {
    farthest_[node] = std::max(farthest_[node], span.end + 1);
  }
}

std::size_t Enclosures::farthest_end_through(std::size_t start) const {
  std::size_t farthest = 0;
  for (std::size_t node = std::min(start + 1, farthest_.size() - 1); node > 0;
       node -= node & -node) {
    farthest = std::max(farthest, farthest_[node]);
  }
  return farthest;
}

bool Enclosures::hold(const planner::Span& inner) const {
  return farthest_end_through(inner.start) > inner.end;
}

bool Enclosures::strictly_hold(const planner::Span& inner) const {
  // Longer and holding it: either it ends beyond it, or it starts before it and reaches its end.
  return farthest_end_through(inner.start) > inner.end + 1 ||
         (inner.start > 0 && farthest_end_through(inner.start - 1) > inner.end);
}

}  // namespace kelvra::corvane
