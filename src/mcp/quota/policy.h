// The daily limit of a tool. Tools of one service share a counter, each with a limit of its own.
#pragma once

#include "extension/py.h"

namespace kelvra::quota {

inline constexpr const char* DEFAULT_TIMEZONE = "Asia/Shanghai";

struct BuiltInPolicy {
  const char* tool_name;
  const char* service;
  int daily_limit;
};

inline constexpr BuiltInPolicy BUILT_IN_POLICIES[] = {
    {"keepa_run", "keepa", 200},
    {"seller_sprite_run", "seller_sprite", 100},
    {"seller_sprite_listing_analysis_submit", "seller_sprite", 5},
};

py::Dict default_quota_policies();

// What metering reads of a QuotaPolicy.
struct Allowance {
  static Allowance of(const py::Object& policy);

  py::Str service;
  std::int64_t daily_limit;
};

}  // namespace kelvra::quota
