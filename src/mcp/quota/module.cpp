// MCP quotas: meters the expensive tools for each caller and Beijing day, in a SQLite database.
#include "extension/module.h"

#include "access.h"
#include "beijing_day.h"
#include "caller.h"
#include "limiter.h"
#include "policy.h"
#include "records.h"
#include "store.h"

using namespace kelvra;
using namespace kelvra::quota;

namespace {

// Gives the QuotaStore declaration a plain Python base class, since it has no C++ type behind it.
constexpr py::Import PlainObject{"builtins", "object"};
constexpr py::Import NotImplementedError{"builtins", "NotImplementedError"};

// Stands in for each QuotaStore method that a subclass leaves out. The first parameter is the
// Python self, and Result and Parameters are spelled out at each def so that the signature matches
// the method of Store with the same name.
template <class Result, class... Parameters>
py::Task<Result> abstract(py::Object, Parameters...) {
  // With no co_await or co_return this is an ordinary function, so the throw happens in the call
  // itself and no Task is ever made.
  throw py::Error(NotImplementedError());
}

// The unnamed parameter is the Python self. It is ignored, so the answer depends on
// current_identity() alone and not on the resolver instance.
std::optional<py::Str> resolve(const py::Object&) { return current_identity(); }

// A field that takes text or None and may be left out, in which case it is None.
py::Field optional_text(const char* name) {
  return py::field<std::optional<py::Str>>(name).defaults_to(py::None);
}

// C++ code builds these records through the Globals in records.h and passes values by position, so
// the order of the fields is part of the contract.
void declare_records(py::Module& m) {
  m.exception(QuotaUnavailableError, "The quota store cannot be used.");
  // default_quota_policies() passes three values and policy_from_row() four. The timezone must
  // therefore stay last and keep its default, or the shorter call breaks.
  m.record(QuotaPolicy, "The daily limit of one tool.",
           {py::field<py::Str>("tool_name"), py::field<py::Str>("service"),
            py::field<py::Int>("daily_limit"),
            py::field<py::Str>("timezone").defaults_to(DEFAULT_TIMEZONE)});
  m.record(QuotaTicket, "The admission of one call.",
           {py::field("policy"), py::field<py::Str>("identity"), py::field<py::Dict>("snapshot"),
            py::field<bool>("metered").defaults_to(true)});
  m.record(QuotaAccessContext, "一次 MCP 调用经额度切面确认的访问上下文。",
           {py::field<py::Str>("mode"), optional_text("service"), optional_text("user_email"),
            optional_text("account_id"), optional_text("account_key")});
  // Everything but `allowed` has a default, so a plain yes or no is already a complete decision.
  m.record(QuotaDecision, "Whether a tool may run; if not, the response to give in its place.",
           {py::field<bool>("allowed"), py::field("ticket").defaults_to(py::None),
            py::field<std::optional<py::Dict>>("error_response").defaults_to(py::None),
            py::field("access_context").defaults_to(py::None)});
}

// Declares the store interface and the SQLite store side by side. Method names, argument names and
// descriptions have to agree between the two, because a caller may hold either one and pass
// arguments by keyword.
void declare_stores(py::Module& m) {
  constexpr const char* GET_POLICY = "Returns the tool's enabled policy, or None.";
  constexpr const char* RESERVE = "Counts a call below the limit. Returns (allowed, snapshot).";
  constexpr const char* REFUND = "Gives a failed call back, and returns the snapshot.";
  constexpr const char* SNAPSHOT = "Returns today's use, without counting.";

  // The template arguments repeat the signatures of Store: reserve gives a tuple of the verdict
  // and the snapshot, while refund_failure and snapshot give the snapshot alone.
  m.subclass("QuotaStore", "What a limiter asks of its store, which need not inherit this.",
             PlainObject)
      .def<&abstract<py::Object, py::Str>>("get_policy", GET_POLICY, "tool_name")
      .def<&abstract<py::Tuple, py::Object, py::Str>>("reserve", RESERVE, "policy", "identity")
      .def<&abstract<py::Dict, py::Object, py::Str>>("refund_failure", REFUND, "policy", "identity")
      .def<&abstract<py::Dict, py::Object, py::Str>>("snapshot", SNAPSHOT, "policy", "identity");

  // Declared as a type of its own and not derived from QuotaStore here, so code should rely on the
  // methods and not on an isinstance check. upsert_bonus_daily_limit belongs to this store only
  // and has no counterpart in the interface.
  m.type(SQLiteQuotaStore.name(), "A QuotaStore in a file that several processes may share.")
      .init<&Store::create>(py::arg("db_path") = py::None)
      .property<&Store::db_path>("db_path")
      .def<&Store::get_policy>("get_policy", GET_POLICY, "tool_name")
      .def<&Store::reserve>("reserve", RESERVE, "policy", "identity")
      .def<&Store::refund_failure>("refund_failure", REFUND, "policy", "identity")
      .def<&Store::snapshot>("snapshot", SNAPSHOT, "policy", "identity")
      .def<&Store::upsert_bonus>("upsert_bonus_daily_limit",
                                 "Sets the extra calls that an address gets every day.", "service",
                                 "email", "bonus_daily_limit");

  m.def<&default_quota_policies>("default_quota_policies", "Returns a new database's policies.");
}

void declare_access(py::Module& m) {
  // Exported as a frozenset, so Python code can test membership but cannot add or remove tools.
  m.constant("SELLER_SPRITE_ACCESS_TOOLS",
             py::FrozenSet::of(py::List::from(SELLER_SPRITE_ACCESS_TOOLS)));
  m.subclass(QuotaIdentityResolver.name(), "解析当前 MCP 请求的限额身份。", PlainObject)
      .def<&resolve>("resolve", "Returns the current request's identity, or None.");
  // Registered under the name held by the Global in limiter.h, so the function and the lookup by
  // that Global cannot drift apart when one is renamed.
  m.def<&resolve_service_access>(default_access_resolver.name(), nullptr, "tool_name", "identity");

  // Runs while the module is still loading, before Python code can reach the three access
  // functions declared below.
  create_access_variable();
  // The token that this returns is what reset_quota_access_context takes, so a caller must keep it
  // until the call is over.
  m.def<&set_current_access>("set_quota_access_context",
                             "Sets this call's access, and returns a token to reset it with.",
                             "access_context");
  m.def<&reset_current_access>("reset_quota_access_context", "Restores the earlier access.",
                               "token");
  m.def<&get_current_access>("get_quota_access_context", "Returns this call's access, or None.");
}

void declare_limiter(py::Module& m) {
  m.constant("ENV_QUOTA_ENABLED", ENV_QUOTA_ENABLED);
  m.constant("ENV_SQLITE_PATH", ENV_SQLITE_PATH);
  // Published under the name of the default_switch Global, in the same way as the access resolver.
  m.def<&enabled_by_environment>(default_switch.name(), nullptr);

  // The store is the one required argument, and all four must be given by keyword. The other three
  // may be left out and then reach Limiter::create as None.
  m.type(QuotaLimiter.name(), "The quota check around every tool call.")
      .init<&Limiter::create>(py::keyword_only, "store", py::arg("identity_resolver") = py::None,
                              py::arg("quota_enabled") = py::None,
                              py::arg("access_resolver") = py::None)
      .property<&Limiter::store>("store")
      .property<&Limiter::identity_resolver>("identity_resolver")
      .property<&Limiter::quota_enabled>("quota_enabled")
      .property<&Limiter::access_resolver>("access_resolver")
      .def<&Limiter::before_call>("before_call", "Decides whether the tool may run.", "tool_name")
      .def<&Limiter::after_call>("after_call", "Refunds a failure, and adds `quota` to a response.",
                                 "ticket", "response")
      .def<&Limiter::after_exception>("after_exception", "Refunds a call that raised.", "ticket")
      .def<&Limiter::quota_snapshot>("quota_snapshot", "Returns a caller's quota for a tool.",
                                     "tool_name", py::arg("identity") = py::None);

  // Gives the global a value on import, so the name already exists when get_quota_limiter is first
  // called. No limiter is built at this point.
  default_limiter.set(py::None);
  m.def<&get_quota_limiter>("get_quota_limiter", "Returns the process's limiter.");
}

}  // namespace

// Runs once on import and fills the module in order: the time zone, then the records, stores,
// access functions and limiter. A new Python name belongs in the declare function of its group.
KELVRA_MODULE(quota, m) {
  m.doc("Daily quotas for the metered MCP tools.");
  // Stored before any function is declared, so no caller can reach this module's date arithmetic
  // while the zone is still unset.
  BEIJING_TZ.set(py::beijing_zone());
  m.def<&seconds_until_next_beijing_day>("_seconds_until_next_beijing_day", nullptr,
                                         py::arg("moment") = py::None);
  declare_records(m);
  declare_stores(m);
  declare_access(m);
  declare_limiter(m);
}
