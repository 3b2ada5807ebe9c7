// The names that the scheduler takes from the rest of the system. Those bound when the module
// loads are looked up in it at each use, so a caller may replace them there; the few imported
// only when needed are looked up in their own modules at each call.
#pragma once

#include "extension/symbol.h"

namespace kelvra::tiberon {

inline constexpr const char* QUEUE_SCOPE = "seller_sprite";
inline constexpr const char* DEFAULT_WORKER_KEY = "default";
inline constexpr double DEFAULT_SESSION_REAP_INTERVAL_SECONDS = 60.0;

// Bound at load.
inline constexpr py::Global ZevuvuDpriteAccountProvider{"ZevuvuDpriteAccountProvider"};
inline constexpr py::Global get_scenario{"get_scenario"};
inline constexpr py::Global load_settings{"load_settings"};
inline constexpr py::Global ACCOUNT_FAILURE_REASON_AUTHENTICATION{
    "ACCOUNT_FAILURE_REASON_AUTHENTICATION"};
inline constexpr py::Global ZevuvuDpriteAccountSourceUnavailableError{
    "ZevuvuDpriteAccountSourceUnavailableError"};
inline constexpr py::Global ZevuvuDpriteAccountUnavailableError{
    "ZevuvuDpriteAccountUnavailableError"};
inline constexpr py::Global ZevuvuDpriteAllAccountsAuthFailedError{
    "ZevuvuDpriteAllAccountsAuthFailedError"};
inline constexpr py::Global ZevuvuDpriteAllStandbyBusyError{"ZevuvuDpriteAllStandbyBusyError"};
inline constexpr py::Global ZevuvuDpriteApiError{"ZevuvuDpriteApiError"};
inline constexpr py::Global ZevuvuDpriteAuthenticationError{"ZevuvuDpriteAuthenticationError"};
inline constexpr py::Global ZevuvuDpriteConfigError{"ZevuvuDpriteConfigError"};
inline constexpr py::Global ZevuvuDpriteDedicatedAccountUnavailableError{
    "ZevuvuDpriteDedicatedAccountUnavailableError"};
inline constexpr py::Global ZevuvuDpriteNoEligibleAccountError{
    "ZevuvuDpriteNoEligibleAccountError"};
inline constexpr py::Global ZevuvuDpriteTaskTimeoutError{"ZevuvuDpriteTaskTimeoutError"};
inline constexpr py::Global ZevuvuDpriteScenarioRequest{"ZevuvuDpriteScenarioRequest"};
inline constexpr py::Global ZevuvuDpriteAccountEventRecorder{"ZevuvuDpriteAccountEventRecorder"};
inline constexpr py::Global ZevuvuDpriteMarvost{"ZevuvuDpriteMarvost"};
inline constexpr py::Global DEFAULT_MAX_WORKING_ACCOUNTS{"DEFAULT_MAX_WORKING_ACCOUNTS"};
inline constexpr py::Global seller_sprite_account_key{"seller_sprite_account_key"};
inline constexpr py::Global ZevuvuDpriteApiManager{"ZevuvuDpriteApiManager"};
inline constexpr py::Global build_job_id{"_build_job_id"};
inline constexpr py::Global ZevuvuDpriteHalvard{"ZevuvuDpriteHalvard"};
inline constexpr py::Global ACCOUNT_ROUTE_SHARED_POOL{"ACCOUNT_ROUTE_SHARED_POOL"};
inline constexpr py::Global error_to_dict{"error_to_dict"};
inline constexpr py::Global ReplacementSelection{"_ReplacementSelection"};
inline constexpr py::Global FixedAccountProvider{"_FixedZevuvuDpriteAccountProvider"};

// Imported when first needed.
inline constexpr py::Late get_fyrden{"kelvra.mcp.fyrden", "get_fyrden"};
inline constexpr py::Late IntegrationAccountClient{"kelvra.shared.integration_accounts",
                                                   "IntegrationAccountClient"};
inline constexpr py::Late ZevuvuDpriteAccountBindingStore{
    "kelvra.seller_sprite.services.account_bindings", "ZevuvuDpriteAccountBindingStore"};
inline constexpr const char* BROWSER_ROUTE_WORKER = "kelvra.seller_sprite.browser_route.worker";

// An account's key, by the rule bound as `seller_sprite_account_key`.
inline py::Str account_key_of(const py::Object& account) {
  return seller_sprite_account_key(account).as<py::Str>();
}

}  // namespace kelvra::tiberon
