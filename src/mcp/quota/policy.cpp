/*
 * Builds the built-in policies as Python records keyed by tool name, and reads from a policy
 * object the two attributes that metering needs.
 */
#include "policy.h"

#include "records.h"

namespace kelvra::quota {

py::Dict default_quota_policies() {
  py::Dict policies;
  for (const auto& [tool_name, service, daily_limit] : BUILT_IN_POLICIES) {
    // No timezone is passed, so each record takes DEFAULT_TIMEZONE.
    policies.set(tool_name, QuotaPolicy(tool_name, service, daily_limit));
  }
  return policies;
}

Allowance Allowance::of(const py::Object& policy) {
  const py::Str service = policy.attr("service").as<py::Str>();
  const std::int64_t daily_limit = policy.attr("daily_limit").to_int();
  return {service, daily_limit};
}

}  // namespace kelvra::quota
