// The iterator of Str, List and Tuple.
#pragma once

#include <cstddef>
#include <iterator>

namespace kelvra::py {

// Reads by index and checks the current size at each step, so it stays safe while Python code
// changes the sequence. Elements come by value.
template <class Sequence, class Element>
class Cursor {
 public:
  using value_type = Element;
  using difference_type = std::ptrdiff_t;

  Cursor() = default;
  explicit Cursor(const Sequence& sequence) : sequence_(&sequence) {}

  Element operator*() const { return (*sequence_)[index_]; }
  Cursor& operator++() {
    ++index_;
    return *this;
  }
  Cursor operator++(int) {
    const Cursor before = *this;
    ++index_;
    return before;
  }
  bool operator==(const Cursor&) const = default;
  bool operator==(std::default_sentinel_t) const { return index_ >= sequence_->size(); }

 private:
  const Sequence* sequence_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace kelvra::py
