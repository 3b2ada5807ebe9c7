// Quotas count by Beijing calendar days, wherever the server stands.
#pragma once

#include "extension/clock.h"
#include "extension/py.h"

namespace kelvra::quota {

inline constexpr py::Global BEIJING_TZ{"BEIJING_TZ"};

class BeijingMoment {
 public:
  explicit BeijingMoment(const py::DateTime& moment) : local_(moment.in_zone(BEIJING_TZ)) {}
  static BeijingMoment now() { return BeijingMoment(py::DateTime::now(py::utc_zone())); }

  py::Str day_key() const { return local_.format("%Y%m%d"); }
  py::Str iso() const { return local_.iso(); }
  py::Str reset_at_iso() const { return next_midnight().iso(); }
  std::int64_t seconds_until_reset() const;  // at least one

 private:
  py::DateTime next_midnight() const;

  py::DateTime local_;
};

std::int64_t seconds_until_next_beijing_day(const py::Object& moment);  // None is now

}  // namespace kelvra::quota
