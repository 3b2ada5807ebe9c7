/*
 * Ranks severities and turns one problem's severity, feedback counts and affected users into a
 * score and a level from P0 to P4. priority adds a severity base, capped points for volume and
 * users, and the trend points that trend_score derives from change_percent. The lookups read the
 * header's fixed arrays, which table also offers as dicts.
 */
#include "scoring.h"

namespace kelvra::insight {
namespace {

std::optional<int> lookup(std::span<const Ranked> entries, const py::Str& key) {
  for (const Ranked& entry : entries) {
    if (key == entry.key) return entry.value;
  }
  return std::nullopt;
}

constexpr int UNKNOWN_SEVERITY_RANK = -1;
constexpr int UNKNOWN_SEVERITY_SCORE = 10;
constexpr int MAX_SCORE = 99;

int trend_score(std::optional<double> change, std::int64_t current) {
  // Without a comparison count there is no percentage, so the current count decides alone.
  if (!change) return current >= 3 ? 12 : 0;
  if (*change >= 100) return 16;
  if (*change >= 50) return 10;
  if (*change > 0) return 5;
  return 0;
}

std::int64_t capped(std::int64_t value, std::int64_t cap) { return std::min(value, cap); }

}  // namespace

py::Dict table(std::span<const Ranked> entries) {
  py::Dict result;
  for (const Ranked& entry : entries) result.set(entry.key, entry.value);
  return result;
}

// Throws std::bad_optional_access for a level outside P0 to P4.
int priority_rank(const py::Str& priority) { return lookup(PRIORITY_ORDER, priority).value(); }

py::Str highest_severity(const std::vector<py::Dict>& items) {
  std::optional<py::Str> highest;
  int highest_rank = UNKNOWN_SEVERITY_RANK;
  for (const py::Dict& item : items) {
    const py::Object value = item.get("severity");
    const py::Str severity = value.truthy() ? value.str().lower() : py::Str("low");
    const int rank = lookup(SEVERITY_ORDER, severity).value_or(UNKNOWN_SEVERITY_RANK);
    // The first item is taken whatever its rank, so an unknown severity is returned when no item
    // has a known one.
    if (!highest || rank > highest_rank) {
      highest = severity;
      highest_rank = rank;
    }
  }
  return highest.value_or("low");
}

std::optional<double> change_percent(std::int64_t current, std::int64_t previous) {
  if (previous == 0) return std::nullopt;
  const double quotient =
      static_cast<double>((current - previous) * 100) / static_cast<double>(previous);
  return py::round(quotient, 1);
}

Priority priority(const py::Str& severity, std::int64_t current, std::int64_t previous,
                  std::int64_t affected_users) {
  if (severity == "critical") return {"P0", 100};
  // For high, 6 current, 3 previous and 2 users: 40 + 25 (30 capped) + 8 + 16 (up 100 percent) =
  // 89, which is P1.
  const std::int64_t sum = lookup(SEVERITY_SCORE, severity).value_or(UNKNOWN_SEVERITY_SCORE) +
                           capped(5 * current, 25) + capped(4 * affected_users, 15) +
                           trend_score(change_percent(current, previous), current);
  const int score = static_cast<int>(capped(sum, MAX_SCORE));
  const char* level = score >= 65 ? "P1" : score >= 45 ? "P2" : score >= 25 ? "P3" : "P4";
  return {level, score};
}

}  // namespace kelvra::insight
