/*
 * Converts Python integers to 64-bit values and leaves arithmetic to Python's own operators. For a
 * number that does not fit, value throws, while clamp settles for a bound.
 */
#include "extension/number.h"

#include <algorithm>

#include "extension/capi.h"

namespace kelvra::py {

Int Int::of(const Object& value) { return capi::steal<Int>(PyNumber_Long(value.ptr())); }

std::int64_t Int::value() const {
  if (const auto small = try_value()) return *small;
  throw Error(OverflowError, "Python int too large to convert to C long");
}

std::optional<std::int64_t> Int::try_wide_value() const {
  int overflow = 0;
  const std::int64_t small = PyLong_AsLongLongAndOverflow(ptr(), &overflow);
  // The overflow flag is needed because the call returns -1 on overflow, which is also a valid
  // value.
  if (overflow) return None;
  return small;
}

std::int64_t Int::clamp(std::int64_t low, std::int64_t high) const {
  if (const auto small = try_value()) return std::clamp(*small, low, high);
  // Only the sign matters here: 10**30 clamped to 0..100 gives 100, and -10**30 gives 0.
  return *this < 0 ? low : high;
}

Object add(const Object& a, const Object& b) {
  return Object::steal(PyNumber_Add(a.ptr(), b.ptr()));
}

Object subtract(const Object& a, const Object& b) {
  return Object::steal(PyNumber_Subtract(a.ptr(), b.ptr()));
}

// Python's rounding takes exact ties to the even neighbour: 2.5 with 0 digits gives 2.0.
double round(double value, int digits) {
  return Object(value).call("__round__", digits).to_double();
}

}  // namespace kelvra::py
