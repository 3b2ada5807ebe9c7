/*
 * Sorts values by type and checks whether a cell can carry them exactly. Texts and decoded bytes
 * both go through cell_text, which drops unfit characters before it measures the length; numbers
 * stay numbers only while 15 digits are enough for them. Since a number may come out as text,
 * is_number_cell is meant for the result of workbook_value, not for its input.
 */
#include "cell_text.h"

#include <cmath>

namespace kelvra::seller_sprite {
namespace {

// The largest integer that the workbook keeps digit for digit: it holds 15 significant digits.
constexpr std::int64_t MAX_EXACT_INTEGER = 999'999'999'999'999;

constexpr bool fits_xml(char32_t c) {
  if (c < 0x20) return c == U'\t' || c == U'\n' || c == U'\r';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

// A code point beyond the first plane takes two.
std::size_t utf16_length(const py::Str& text) {
  // Counts code points, each of which takes at most two units. Up to 16383 of them make at most
  // 32766 units, so the scan can be skipped; the number returned may then be too low, but never
  // wrongly under the limit.
  std::size_t units = text.size();
  if (units <= MAX_CELL_TEXT / 2) return units;  // too short to matter
  for (const char32_t c : text) units += c > 0xFFFF ? 1 : 0;
  return units;
}

py::Str cell_text(const py::Str& given) {
  // Cleaning comes first, so dropped characters do not count towards the limit.
  const py::Str text = workbook_text(given);
  if (const std::size_t length = utf16_length(text); length > MAX_CELL_TEXT) {
    throw py::Error(py::ValueError,
                    py::format("单元格文本有 {} 个字符，超过 XLSX 单元格上限 {}，无法完整写入：{}…",
                               length, MAX_CELL_TEXT, text.head(20)));
  }
  return text;
}

bool is_exact_in_workbook(const py::Int& number) {
  // An integer without a 64-bit value counts as inexact and ends up as text.
  const auto value = number.try_value();
  return value && *value >= -MAX_EXACT_INTEGER && *value <= MAX_EXACT_INTEGER;
}

constexpr py::Import Decimal{"decimal", "Decimal"};

// A decimal the workbook keeps as it is: finite, of at most 15 digits, within a double's range.
bool is_exact_decimal_in_workbook(const py::Object& number) {
  // Has to be asked first: an infinite Decimal reports one digit and an adjusted exponent of 0,
  // and would pass the tests below.
  if (!number.call("is_finite").truthy()) return false;
  const auto magnitude = number.call("adjusted").as<py::Int>().try_value();
  // Trailing zeros count as digits, so a 1 followed by sixteen decimal zeros has 17 and becomes
  // text.
  return number.call("as_tuple").attr("digits").size() <= 15 && magnitude && *magnitude > -308 &&
         *magnitude < 308;
}

}  // namespace

py::Str workbook_text(const py::Str& text) {
  // The first pass only looks for an unfit character, so a text without one is returned without
  // being rebuilt.
  std::size_t kept = 0;
  for (const char32_t c : text) {
    if (!fits_xml(c)) break;
    ++kept;
  }
  if (kept == text.size()) return text;
  std::u32string fitting;
  fitting.reserve(text.size());
  for (const char32_t c : text) {
    if (fits_xml(c)) fitting.push_back(c);
  }
  return py::Str(fitting);
}

py::Object workbook_value(const py::Object& value) {
  if (const auto text = value.try_as<py::Str>()) return cell_text(*text);
  if (value.is_int()) {
    // 999999999999999 stays a number, while one more turns into the text "1000000000000000".
    return is_exact_in_workbook(value.as<py::Int>()) ? value : py::format("{:d}", value);
  }
  if (value.is_float()) {
    return std::isfinite(value.to_double()) ? value : py::Object(value.str());
  }
  if (const auto content = value.try_as<py::Bytes>()) {
    const auto decoded = py::caught([&] { return content->decode(); }, py::UnicodeDecodeError);
    if (!decoded.ok()) {
      throw py::Error(py::ValueError, "单元格的字节值不是 UTF-8 文本，无法写入 XLSX")
          .caused_by(decoded.error());
    }
    return cell_text(decoded.value());
  }
  if (!value.is_none() && value.is_instance(Decimal.get())) {
    return is_exact_decimal_in_workbook(value) ? value : py::Object(value.str());
  }
  return value;
}

bool is_number_cell(const py::Object& held) {
  return held.is_number() || (!held.is_none() && held.is_instance(Decimal.get()));
}

}  // namespace kelvra::seller_sprite
