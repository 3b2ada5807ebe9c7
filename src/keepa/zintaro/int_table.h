// A map from 64-bit integers to values, in one flat array with open addressing.
//
// An export keeps what it made for each distinct Keepa time and value. A dict keyed by Python ints
// costs a generic lookup per point, and a node per entry costs memory that every run must fault in
// afresh; this table keeps its entries side by side and finds one in a probe or two.
//
// The table owns its values; a pointer that `find` or `insert` returns holds until the next
// `insert` or `clear`. It is for the working data of one call, which Python never sees, so the
// Python objects in it need no garbage collection.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kelvra::keepa {

template <class Value>
class IntTable {
 public:
  Value* find(std::int64_t key) {
    if (slots_.empty()) return nullptr;
    Slot& slot = slot_of(key);
    return slot.value ? &*slot.value : nullptr;
  }

  // Adds a key that the table does not hold.
  Value& insert(std::int64_t key, Value value) {
    if (4 * (size_ + 1) > 3 * slots_.size()) grow();
    Slot& slot = slot_of(key);
    slot.key = key;
    slot.value.emplace(std::move(value));
    ++size_;
    return *slot.value;
  }

  // Empties the table and keeps its room.
  void clear() {
    if (size_ == 0) return;
    for (Slot& slot : slots_) slot.value.reset();
    size_ = 0;
  }

 private:
  struct Slot {
    std::int64_t key = 0;
    std::optional<Value> value;  // empty: a free slot
  };

  static constexpr std::size_t FIRST_SIZE = 16;

  // The slot that holds the key, or the free one where it belongs.
  Slot& slot_of(std::int64_t key) {
    const std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing spreads runs of near keys, such as the minutes of a history.
    std::size_t at = (static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15u) >> shift_;
    while (slots_[at].value && slots_[at].key != key) at = (at + 1) & mask;
    return slots_[at];
  }

  void grow() {
    std::vector<Slot> old(slots_.empty() ? FIRST_SIZE : 2 * slots_.size());
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    for (Slot& slot : old) {
      if (slot.value) {
        Slot& moved = slot_of(slot.key);
        moved.key = slot.key;
        moved.value = std::move(slot.value);
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  int shift_ = 64;
};

}  // namespace kelvra::keepa
