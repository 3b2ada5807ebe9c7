// The few range operations that C++20 lacks and every module wants.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace kelvra {

// Counts that pass the 64-bit range stand at its end, where no real count or time reaches.
inline std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < 0 ? std::numeric_limits<std::int64_t>::min()
               : std::numeric_limits<std::int64_t>::max();
}
inline std::int64_t saturating_multiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
}

template <class Range, class T>
bool contains(const Range& range, const T& wanted) {
  return std::ranges::any_of(range, [&](const auto& element) { return element == wanted; });
}

// For short lists in first-seen order; returns whether the value is new.
template <class T>
bool append_unique(std::vector<T>& values, const std::type_identity_t<T>& value) {
  if (contains(values, value)) return false;
  values.push_back(value);
  return true;
}

template <class T, class Range>
void extend(std::vector<T>& values, const Range& more) {
  for (const auto& element : more) values.push_back(element);
}

// Stable, like Python's sort.
template <class T, class Key>
void sort_by(std::vector<T>& values, Key key) {
  std::stable_sort(values.begin(), values.end(), [&](const T& a, const T& b) {
    return std::invoke(key, a) < std::invoke(key, b);
  });
}

}  // namespace kelvra
