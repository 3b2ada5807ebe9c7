// The windows of days that a query template reads: the days its filter keeps, and the period its
// comparison sets beside them.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "extension/py.h"

namespace kelvra::entry {

struct Window {
  std::chrono::sys_days first;
  std::chrono::sys_days last;

  std::int64_t size() const { return (last - first).count() + 1; }
  bool holds(std::chrono::sys_days day) const { return first <= day && day <= last; }
};

// The windows a template reads: its filter of days, and the period its comparison sets beside it.
struct ReadWindows {
  py::Str field;
  py::Str alias;  // the rows' key of the day, where the rows are by day
  Window window;
  std::optional<Window> compared;
  // The fields of the other filters (a member, a country): rows kept to them may lack days on
  // which that member had nothing, which is no edge of the account's data.
  std::vector<py::Str> narrowed;
};

// None where the template keeps no window of days.
std::optional<ReadWindows> windows_of(const py::Dict& query_template);

}  // namespace kelvra::entry
