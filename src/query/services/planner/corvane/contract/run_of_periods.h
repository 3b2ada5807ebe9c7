// 每个月的销量 with no time written: the last 30 days hold one month or two, no run of months. The
// run of whole periods of the grain asked, up to today, is what the plan takes or the ask offers.
#pragma once

#include <optional>

#include "extension/py.h"
#include "grain.h"

namespace kelvra::corvane {

struct PeriodRun {
  py::Str unit;   // 个月, 个季度, 个半年, 年
  py::Str since;  // 2026年1月至今, 2024年至今: words that the time reader reads back as the run
  py::Str start;
  py::Str end;
};

// The run for rows by `grain` on `today` (an ISO day), from the first day of a whole period so
// that none is cut short; none for rows by day or by no period.
std::optional<PeriodRun> run_of_periods(Grain grain, const py::Object& today);

}  // namespace kelvra::corvane
