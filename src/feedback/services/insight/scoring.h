// Severity, change and priority of one problem, by fixed rules.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

struct Ranked {
  const char* key;
  int value;
};

inline constexpr Ranked SEVERITY_ORDER[] = {
    {"low", 0}, {"medium", 1}, {"high", 2}, {"critical", 3}};
inline constexpr Ranked SEVERITY_SCORE[] = {
    {"low", 10}, {"medium", 25}, {"high", 40}, {"critical", 100}};
inline constexpr Ranked PRIORITY_ORDER[] = {{"P0", 0}, {"P1", 1}, {"P2", 2}, {"P3", 3}, {"P4", 4}};

py::Dict table(std::span<const Ranked> entries);

int priority_rank(const py::Str& priority);

// The most severe lower-cased severity of the items; "low" for none.
py::Str highest_severity(const std::vector<py::Dict>& items);

// The change in percent, to one decimal; none against an empty comparison period.
std::optional<double> change_percent(std::int64_t current, std::int64_t previous);

struct Priority {
  py::Str level;
  int score;
};

Priority priority(const py::Str& severity, std::int64_t current, std::int64_t previous,
                  std::int64_t affected_users);

}  // namespace kelvra::insight
