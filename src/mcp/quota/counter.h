// One caller's use of one service on one Beijing day: a row of mcp_quota_daily.
#pragma once

#include "caller.h"
#include "database.h"
#include "snapshot.h"

namespace kelvra::quota {

// Lives inside a write transaction, which is what keeps concurrent calls within the limit.
class Counter {
 public:
  // Reads the row, creating it at the day's first use.
  Counter(sql::Connection& db, Allowance allowance, Caller caller, BeijingMoment now);

  bool reserve();  // false, and nothing counted, at the limit
  void refund();
  py::Dict snapshot() const { return snapshot_of(allowance_.service, usage_, now_); }

 private:
  std::int64_t bonus() const;
  void read_or_create();
  void write() const;

  sql::Connection& db_;
  const Allowance allowance_;
  const Caller caller_;
  const BeijingMoment now_;
  Usage usage_;
};

}  // namespace kelvra::quota
