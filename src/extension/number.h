// Numbers that came from Python: integers have no bound, and rounding is Python's.
#pragma once

#include <limits>

#include "extension/object.h"

namespace kelvra::py {

// An integer of any size. `is<Int>()` also admits a bool; `is_int()` does not.
class Int : public Object {
 public:
  Int(Integer auto value) : Object(value) {}
  Int(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyLong_Type; }
  static Int of(const Object& value);  // `int(value)`

  std::int64_t value() const;  // OverflowError beyond 64 bits
  // None beyond 64 bits. Most ints fit in one digit, and are read in place.
  std::optional<std::int64_t> try_value() const {
    const auto* const number = reinterpret_cast<const PyLongObject*>(ptr());
    if (PyUnstable_Long_IsCompact(number)) return PyUnstable_Long_CompactValue(number);
    return try_wide_value();
  }
  std::int64_t clamp(std::int64_t low, std::int64_t high) const;
  // The nearest 64-bit value, for a bound that no real count or time passes.
  std::int64_t saturated() const {
    return clamp(std::numeric_limits<std::int64_t>::min(),
                 std::numeric_limits<std::int64_t>::max());
  }

 private:
  std::optional<std::int64_t> try_wide_value() const;
};

// Python's operators, for operands whose type (int or float) the result must keep.
Object add(const Object& a, const Object& b);
Object subtract(const Object& a, const Object& b);

double round(double value, int digits);

}  // namespace kelvra::py
