// Who is exempt from metering: callers of the Seller Sprite tools who have an account of their own.
#pragma once

#include "extension/py.h"

namespace kelvra::quota {

inline constexpr const char* SELLER_SPRITE_ACCESS_TOOLS[] = {
    "seller_sprite_run", "seller_sprite_listing_analysis_submit"};

// A QuotaAccessContext; None for any other tool.
py::Object resolve_service_access(const py::Str& tool_name, const py::Str& identity);
bool is_unlimited(const py::Object& access);

// The context variable through which a tool's body learns the access confirmed for its call.
inline constexpr py::Global current_access{"_quota_access_ctx"};

void create_access_variable();
py::Object set_current_access(const py::Object& access);
void reset_current_access(const py::Object& token);
py::Object get_current_access();

}  // namespace kelvra::quota
