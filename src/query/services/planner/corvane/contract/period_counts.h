// The periods of a grain that days fall in: the week (from Monday, or from Sunday where the
// question counts its weeks so), month, quarter, half or year that holds a day, its name, and how
// many such periods a run of days counts as.
#pragma once

#include <chrono>
#include <vector>

#include "../text.h"
#include "breakdown.h"

namespace kelvra::corvane {

struct Period {
  std::chrono::sys_days first, last;
};

// The week (Monday to Sunday, or Sunday to Saturday) or calendar period that holds the day.
Period period_holding(std::chrono::sys_days day, Grain grain, bool sunday = false);

// How the answer names the period: 2026-12-07 起的一周, 2026-11, 2026年第4季度.
py::Str period_name(const Period& period, Grain grain);

// The periods that the days first..last touch: how many they count as (each in part by its days
// inside), how many are whole, and the names of those in part.
struct Counted {
  double periods = 0;
  long whole = 0;
  std::vector<py::Str> partial;
};
Counted count_periods(std::chrono::sys_days first, std::chrono::sys_days last, Grain grain,
                      bool sunday);

// The count of periods as the answer reads it: 8, or 4.29 where one is in part.
py::Str count_text(double periods);

}  // namespace kelvra::corvane
