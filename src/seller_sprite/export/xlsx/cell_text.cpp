#include "cell_text.h"

namespace kelvra::seller_sprite {
namespace {

constexpr bool fits_xml(char32_t c) {
  if (c < 0x20) return c == U'\t' || c == U'\n' || c == U'\r';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

py::Str workbook_text(const py::Str& text) {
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

}  // namespace kelvra::seller_sprite
