// A map from Python ints of 64 bits to values, in one flat array with open addressing.
//
// An export keeps the conversions of each distinct Keepa time, and a history the row of each
// distinct value, and looks one up for every point. A dict keyed by Python ints costs a generic
// lookup each time, and a node per entry costs memory that every run must fault in afresh; this
// table keeps its entries side by side and finds one in a probe or two.
//
// The table owns its values; a pointer that `find` or `insert` returns holds until the next
// `insert`. Python never sees the table, the working data of one call, so it takes no part in
// garbage collection: the collector counts what it holds as alive.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "extension/py.h"

namespace kelvra::keepa {

template <class Value>
class IntTable {
 public:
  // The key of a value that a table can hold: an exact int of 64 bits other than the least,
  // which marks a free slot. Subclasses, which may define an equality of their own, and wider
  // ints have none.
  static std::optional<std::int64_t> key_of(const py::Object& value) {
    if (!value.is_exact_int()) return std::nullopt;
    const auto key = value.as<py::Int>().try_value();
    return key == FREE ? std::nullopt : key;
  }

  IntTable() = default;
  IntTable(const IntTable&) = delete;
  IntTable& operator=(const IntTable&) = delete;

  Value* find(std::int64_t key) {
    if (!slots_) return nullptr;
    Slot& slot = slot_of(key);
    return slot.key == FREE ? nullptr : &slot.value;
  }

  // Adds a key that the table does not hold.
  Value& insert(std::int64_t key, Value value) {
    if (4 * (size_ + 1) > 3 * capacity_) grow();
    Slot& slot = slot_of(key);
    new (&slot.value) Value(std::move(value));
    slot.key = key;
    ++size_;
    return slot.value;
  }

 private:
  static constexpr std::int64_t FREE = std::numeric_limits<std::int64_t>::min();
  static constexpr std::size_t FIRST_CAPACITY = 16;

  // A key and its value side by side, with no flag between them: the value lives only while the
  // key is not FREE.
  struct Slot {
    Slot() {}
    ~Slot() {
      if (key != FREE) value.~Value();
    }
    std::int64_t key = FREE;
    union {
      Value value;
    };
  };

  // The slot that holds the key, or the free one where it belongs.
  Slot& slot_of(std::int64_t key) {
    const std::size_t mask = capacity_ - 1;
    // Fibonacci hashing spreads runs of near keys, such as the minutes of a history.
    std::size_t at = (static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15u) >> shift_;
    while (slots_[at].key != FREE && slots_[at].key != key) at = (at + 1) & mask;
    return slots_[at];
  }

  void grow() {
    const std::size_t capacity = capacity_ ? 2 * capacity_ : FIRST_CAPACITY;
    std::unique_ptr<Slot[]> old = std::exchange(slots_, std::make_unique<Slot[]>(capacity));
    const std::size_t old_capacity = std::exchange(capacity_, capacity);
    shift_ = 64 - std::countr_zero(capacity_);
    for (std::size_t at = 0; at < old_capacity; ++at) {
      Slot& slot = old[at];
      if (slot.key == FREE) continue;
      Slot& moved = slot_of(slot.key);
      new (&moved.value) Value(std::move(slot.value));
      moved.key = slot.key;
    }
  }

  std::unique_ptr<Slot[]> slots_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  int shift_ = 64;
};

}  // namespace kelvra::keepa
