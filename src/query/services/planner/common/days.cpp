/*
 * Converts between a calendar day and its ten-character text, so that a text day_of accepts comes
 * back from iso unchanged.
 */
#include "days.h"

#include <cstdio>

namespace kelvra::planner {

namespace chrono = std::chrono;

py::Str iso(chrono::sys_days day) {
  const chrono::year_month_day date(day);
  // Holds the ten characters and the closing null, with room for a five-digit or negative year.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return py::Str(std::string_view(text));
}

std::optional<chrono::sys_days> day_of(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  if (!text || text->size() != 10 || !text->is_ascii()) return std::nullopt;
  const std::u32string digits = text->code_points();
  int parts[3] = {0, 0, 0};
  std::size_t part = 0;
  for (std::size_t index = 0; index < digits.size(); ++index) {
    const char32_t c = digits[index];
    // With the length fixed at ten, these two dashes keep part within 0 to 2.
    if (index == 4 || index == 7) {
      if (c != U'-') return std::nullopt;
      ++part;
    } else if (c < U'0' || c > U'9') {
      return std::nullopt;
    } else {
      parts[part] = parts[part] * 10 + static_cast<int>(c - U'0');
    }
  }
  const chrono::year_month_day day{chrono::year(parts[0]), chrono::month(parts[1]),
                                   chrono::day(parts[2])};
  // 2023-02-29 gets this far as 2023, 2, 29; unchecked, sys_days would roll it over to March 1.
  if (!day.ok()) return std::nullopt;
  return chrono::sys_days(day);
}

}  // namespace kelvra::planner
