/*
 * Decides whether a caller's use of a tool is metered, and carries such a decision in a context
 * variable. resolve_service_access looks for an account bound to the caller's address: one that is
 * found gives an unlimited context with the account's details, otherwise the context is metered.
 * create_access_variable must run before the functions that set, reset and read the variable, and
 * resetting takes the token that setting returned.
 */
#include "access.h"

#include "caller.h"
#include "mcp/common/identifiers.h"
#include "records.h"

namespace kelvra::quota {
namespace {

constexpr py::Import ContextVar{"contextvars", "ContextVar"};
constexpr py::Late BindingStore{"kelvra.seller_sprite.services.account_bindings",
                                "ZevuvuDpriteAccountBindingStore"};

constexpr const char* SELLER_SPRITE = "seller_sprite";
constexpr const char* METERED = "metered";
constexpr const char* UNLIMITED = "unlimited";

}  // namespace

py::Object resolve_service_access(const py::Str& tool_name, const py::Str& identity) {
  if (!tool_name.is_one_of(SELLER_SPRITE_ACCESS_TOOLS)) return py::None;
  const Caller caller = Caller::of(identity);
  // An identity made from a key hash has no address to look up, so the binding store is not asked.
  if (!caller.has_email()) return QuotaAccessContext(METERED, SELLER_SPRITE);

  const py::Object binding = BindingStore().call("get_binding_reference", caller.key);
  if (binding.is_none()) {
    return QuotaAccessContext(METERED, SELLER_SPRITE, identity::normalize_email(caller.key));
  }
  return QuotaAccessContext(UNLIMITED, SELLER_SPRITE, binding.attr("user_email"),
                            binding.attr("account_id"), binding.attr("account_key"));
}

// None, the answer for tools outside the list, counts as not unlimited.
bool is_unlimited(const py::Object& access) {
  return !access.is_none() && access.attr("mode") == UNLIMITED;
}

void create_access_variable() {
  current_access.set(ContextVar("quota_access", py::arg("default") = py::None));
}

py::Object set_current_access(const py::Object& access) {
  return current_access.call("set", access);
}

void reset_current_access(const py::Object& token) { current_access.call("reset", token); }
py::Object get_current_access() { return current_access.call("get"); }

}  // namespace kelvra::quota
