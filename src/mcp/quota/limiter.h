// The check around every tool call: reserves a call before it runs and gives it back if it fails.
//
// It fails closed: when the store or the account lookup cannot answer, the tool does not run. It
// keeps no counts and no policies, so an edit of the database applies from the next call.
#pragma once

#include "extension/py.h"

namespace kelvra::quota {

inline constexpr const char* ENV_QUOTA_ENABLED = "KELVRA_MCP_QUOTA_ENABLED";
inline constexpr const char* ENV_SQLITE_PATH = "KELVRA_MCP_QUOTA_SQLITE_PATH";

// The default limiter, and what it is made of.
inline constexpr py::Global default_limiter{"_default_limiter"};
inline constexpr py::Global QuotaLimiter{"QuotaLimiter"};
inline constexpr py::Global SQLiteQuotaStore{"SQLiteQuotaStore"};
inline constexpr py::Global QuotaIdentityResolver{"QuotaIdentityResolver"};
inline constexpr py::Global default_switch{"_quota_enabled"};
inline constexpr py::Global default_access_resolver{"_resolve_service_access"};

py::Object get_quota_limiter();
bool enabled_by_environment();

class Limiter : public py::Instance {
 public:
  static std::unique_ptr<Limiter> create(py::Object store, py::Object identity_resolver,
                                         py::Object quota_enabled, py::Object access_resolver);

  py::Task<py::Object> before_call(py::Str tool_name) const;
  py::Task<py::Dict> after_call(py::Object ticket, py::Dict response) const;
  py::Task<void> after_exception(py::Object ticket) const;
  py::Task<py::Object> quota_snapshot(py::Str tool_name, std::optional<py::Str> identity) const;

  void traverse(py::Visitor& visit) const override {
    visit(store, identity_resolver, quota_enabled, access_resolver);
  }

  py::Object store;
  py::Object identity_resolver;
  py::Object quota_enabled;
  py::Object access_resolver;  // or None

 private:
  std::optional<py::Str> resolve_identity() const;
  py::Object resolve_access(const py::Str& tool_name, const py::Str& identity) const;
  py::Task<py::Object> meter(py::Object policy, py::Str identity, py::Object access) const;
  py::Task<py::Outcome<py::Object>> refund(const py::Object& ticket) const;
};

}  // namespace kelvra::quota
