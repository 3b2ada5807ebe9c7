/*
 * Puts quota checks around a tool call. before_call settles the access, the on/off switch and the
 * policy in that order, then meter reserves a call; the result is a decision that either admits,
 * perhaps with a ticket, or carries a ready error response. The ticket comes back through
 * after_call or after_exception, which return a failed call to the allowance by way of refund. An
 * unavailable store blocks a call beforehand but does not disturb its outcome afterwards.
 * quota_snapshot reads the same figures without reserving anything, and throws instead of building
 * a response.
 */
#include "limiter.h"

#include "access.h"
#include "records.h"
#include "snapshot.h"

namespace kelvra::quota {
namespace {

constexpr py::Import environment_variable{"os", "getenv"};

struct Refusal {
  const char* code;
  const char* message;
};

constexpr Refusal ACCESS_UNAVAILABLE{"MCP_QUOTA_ACCESS_UNAVAILABLE",
                                     "卖家精灵专属账号绑定服务不可用："};
constexpr Refusal STORE_UNAVAILABLE{"MCP_QUOTA_UNAVAILABLE", "限额服务不可用："};
constexpr Refusal IDENTITY_MISSING{"MCP_QUOTA_IDENTITY_MISSING",
                                   "无法识别当前 MCP 调用用户，已阻断受限服务调用"};
constexpr Refusal EXCEEDED{"MCP_QUOTA_EXCEEDED", "已超出当前服务的每日调用限额"};

py::Object refuse(const Refusal& refusal, const py::Object& snapshot, const py::Str& detail = "") {
  const py::Dict error{{"code", refusal.code}, {"message", refusal.message + detail}};
  const py::Dict response{
      {"success", false}, {"data", py::None}, {"error", error}, {"quota", snapshot}};
  return QuotaDecision(false, py::arg("error_response") = response);
}

// Without a ticket the call runs uncounted, and after_call hands its response back with no quota
// entry.
py::Object admit(const py::Object& access, const py::Object& ticket = py::None) {
  return QuotaDecision(true, ticket, py::arg("access_context") = access);
}

bool is_known(const std::optional<py::Str>& identity) { return identity && !identity->empty(); }
bool is_metered(const py::Object& ticket) { return ticket.attr("metered").truthy(); }

// Takes its parameters by value because a coroutine can outlive the references that try_asking was
// given.
py::Task<py::Object> ask(py::Object store, const char* operation, auto... arguments) {
  co_return co_await store.call(operation, arguments...);
}

// The store's answer, or why it is unavailable. Any other error goes on to the caller.
auto try_asking(const py::Object& store, const char* operation, const auto&... arguments) {
  return py::caught(ask(store, operation, arguments...), QuotaUnavailableError);
}

}  // namespace

// The database path is read from the environment when the limiter is first built; a later change
// to the variable has no effect while that limiter is kept.
py::Object get_quota_limiter() {
  if (default_limiter.get().is_none()) {
    const py::Object store = SQLiteQuotaStore(environment_variable(ENV_SQLITE_PATH));
    default_limiter.set(QuotaLimiter(py::arg("store") = store,
                                     py::arg("access_resolver") = default_access_resolver));
  }
  return default_limiter;
}

// Metering is on unless one of these four words turns it off. " OFF " is trimmed and lowered to a
// match, while an unset variable or an unlisted word such as "disabled" leaves it on.
bool enabled_by_environment() {
  const py::Str setting = environment_variable(ENV_QUOTA_ENABLED).text().strip().lower();
  return !setting.is_one_of({"0", "false", "no", "off"});
}

// None selects the default identity resolver or switch. For access_resolver it is kept as it is
// and means that no access is looked up.
std::unique_ptr<Limiter> Limiter::create(py::Object store, py::Object identity_resolver,
                                         py::Object quota_enabled, py::Object access_resolver) {
  auto limiter = std::make_unique<Limiter>();
  limiter->store = std::move(store);
  limiter->identity_resolver =
      identity_resolver.is_none() ? QuotaIdentityResolver() : identity_resolver;
  limiter->quota_enabled = quota_enabled.is_none() ? default_switch.get() : quota_enabled;
  limiter->access_resolver = std::move(access_resolver);
  return limiter;
}

py::Task<py::Object> Limiter::before_call(py::Str tool_name) const {
  // The access also picks the account that a task runs on, so it is needed even without metering.
  std::optional<py::Str> identity;
  if (tool_name.is_one_of(SELLER_SPRITE_ACCESS_TOOLS) && !access_resolver.is_none()) {
    identity = resolve_identity();
  }
  // Runs ahead of the switch, so a failing lookup refuses the call even when metering is off.
  const auto access = py::caught(
      [&] { return is_known(identity) ? resolve_access(tool_name, *identity) : py::None; });
  if (!access.ok()) {
    co_return refuse(ACCESS_UNAVAILABLE, empty_snapshot_for_tool(tool_name),
                     access.error().message());
  }
  if (!quota_enabled().truthy()) co_return admit(access.value());

  const auto policy = co_await try_asking(store, "get_policy", tool_name);
  if (!policy.ok()) {
    co_return refuse(STORE_UNAVAILABLE, empty_snapshot_for_tool(tool_name),
                     policy.error().message());
  }
  // A tool without a policy is not metered, but the access still goes along for its body to use.
  if (policy.value().is_none()) co_return admit(access.value());

  // An identity found for the access lookup is used again here, so that exemption and counting go
  // by the same caller.
  if (!identity) identity = resolve_identity();
  if (!is_known(identity)) co_return refuse(IDENTITY_MISSING, empty_snapshot(policy.value()));
  co_return co_await meter(policy.value(), *identity, access.value());
}

py::Task<py::Object> Limiter::meter(py::Object policy, py::Str identity, py::Object access) const {
  // The ticket is marked as not metered because nothing was reserved: a failure must not trigger a
  // refund, yet after_call can still attach the unlimited snapshot.
  if (is_unlimited(access)) {
    co_return admit(access, QuotaTicket(policy, identity, unlimited_snapshot(policy),
                                        py::arg("metered") = false));
  }
  const auto reservation = co_await try_asking(store, "reserve", policy, identity);
  if (!reservation.ok()) {
    co_return refuse(STORE_UNAVAILABLE, empty_snapshot(policy), reservation.error().message());
  }
  // The store answers with a pair: whether the call was counted, and the figures to show in either
  // case.
  const bool allowed = reservation.value().item(0).truthy();
  const py::Object snapshot = reservation.value().item(1);
  if (!allowed) co_return refuse(EXCEEDED, snapshot);
  co_return admit(access, QuotaTicket(policy, identity, snapshot));
}

py::Task<py::Dict> Limiter::after_call(py::Object ticket, py::Dict response) const {
  if (ticket.is_none()) co_return response;
  py::Object snapshot = ticket.attr("snapshot");
  // Looks for success being false, not merely for its absence, so a response without that entry
  // keeps its call counted.
  if (is_metered(ticket) && response.get("success").is_false()) {
    const auto refunded = co_await refund(ticket);
    // If the refund could not be stored, the snapshot from the reservation stays, which still
    // includes this call.
    snapshot = refunded.value_or(snapshot);
  }
  response.set("quota", snapshot);
  co_return response;
}

py::Task<void> Limiter::after_exception(py::Object ticket) const {
  if (ticket.is_none() || !is_metered(ticket)) co_return;
  co_await refund(ticket);
}

// When the store is unavailable the call stays counted: the tool's own outcome matters more.
py::Task<py::Outcome<py::Object>> Limiter::refund(const py::Object& ticket) const {
  return try_asking(store, "refund_failure", ticket.attr("policy"), ticket.attr("identity"));
}

py::Task<py::Object> Limiter::quota_snapshot(py::Str tool_name,
                                             std::optional<py::Str> identity) const {
  if (!quota_enabled().truthy()) {
    throw py::Error(py::ValueError, "MCP quota 当前已关闭，无法读取额度");
  }
  const py::Object policy = co_await store.call("get_policy", tool_name);
  if (policy.is_none()) throw py::Error(py::ValueError, "未启用限额策略：" + tool_name);

  // An empty identity is treated like a missing one and replaced by the current caller's.
  if (!is_known(identity)) identity = resolve_identity();
  if (!is_known(identity)) {
    throw py::Error(py::ValueError, "无法识别当前 MCP 调用用户，无法读取额度");
  }
  // Asked before the store, since the calls of an exempt caller are not reserved there and its
  // figures would not describe the allowance.
  if (is_unlimited(resolve_access(tool_name, *identity))) co_return unlimited_snapshot(policy);
  co_return co_await store.call("snapshot", policy, *identity);
}

// Accepts a plain function or an object with a resolve method; something that is both is asked
// through resolve.
std::optional<py::Str> Limiter::resolve_identity() const {
  const bool is_function =
      identity_resolver.is_callable() && !identity_resolver.has_attr("resolve");
  const py::Object identity = is_function ? identity_resolver() : identity_resolver.call("resolve");
  if (identity.is_none()) return py::None;
  return identity.as<py::Str>();
}

py::Object Limiter::resolve_access(const py::Str& tool_name, const py::Str& identity) const {
  return access_resolver.is_none() ? py::None : access_resolver(tool_name, identity);
}

}  // namespace kelvra::quota
