#include "counts.h"

namespace kelvra::corvane {
namespace {

struct Numeral {
  char32_t character;
  std::int64_t value;
};
constexpr Numeral DIGITS[] = {{U'零', 0}, {U'〇', 0}, {U'一', 1}, {U'二', 2}, {U'两', 2},
                              {U'俩', 2}, {U'三', 3}, {U'仨', 3}, {U'四', 4}, {U'五', 5},
                              {U'六', 6}, {U'七', 7}, {U'八', 8}, {U'九', 9}};
constexpr Numeral UNITS[] = {{U'十', 10}, {U'百', 100}, {U'千', 1000}};

std::optional<std::int64_t> value_in(std::span<const Numeral> table, char32_t character) {
  for (const Numeral& numeral : table) {
    if (numeral.character == character) return numeral.value;
  }
  return std::nullopt;
}

// Units fall from left to right; a unit without a digit before it counts one (十五, 百). A last
// digit right after 百 or 千 counts in the next lower unit, as it is spoken: 一百二 is 120, while
// 一百零二 is 102.
std::optional<std::int64_t> chinese_count(const std::u32string& text) {
  std::int64_t total = 0;
  std::optional<std::int64_t> pending;
  std::int64_t last_unit = 0;  // none yet
  bool after_zero = false;
  for (const char32_t character : text) {
    if (const auto digit = value_in(DIGITS, character)) {
      if (pending) return std::nullopt;
      if (*digit == 0) {
        after_zero = true;
      } else {
        pending = digit;
      }
    } else if (const auto unit = value_in(UNITS, character)) {
      if (last_unit != 0 && *unit >= last_unit) return std::nullopt;
      total += pending.value_or(1) * *unit;
      last_unit = *unit;
      pending.reset();
      after_zero = false;
    } else {
      return std::nullopt;
    }
  }
  if (pending) total += *pending * (!after_zero && last_unit >= 100 ? last_unit / 10 : 1);
  return total;
}

}  // namespace

std::optional<std::int64_t> parse_count(const py::Str& text) {
  const py::Str count = text.strip();
  if (count.empty()) return std::nullopt;
  std::optional<std::int64_t> value;
  if (count.is_decimal()) {
    value = py::Int::of(count).try_value();
  } else {
    value = chinese_count(count.code_points());
  }
  if (value && *value > 0 && *value <= MAX_LIMIT) return value;
  return std::nullopt;
}

}  // namespace kelvra::corvane
