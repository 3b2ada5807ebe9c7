// The few range operations that C++20 lacks and every module wants.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace kelvra {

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
