// What the host knows of the current MCP request, and where it stores credentials.
#pragma once

#include "extension/symbol.h"

namespace kelvra::identity {

inline constexpr py::Late get_current_api_key{"kelvra.mcp.context", "get_current_api_key"};
inline constexpr py::Late get_current_user_email{"kelvra.mcp.context", "get_current_user_email"};
inline constexpr py::Late get_credential_dir{"kelvra.mcp.tools.helpers", "_get_credential_dir"};
inline constexpr py::Late CredentialStore{"kelvra.auth.storage.credential_store",
                                          "CredentialStore"};
inline constexpr py::Late CONFIG_DIR{"kelvra.config", "CONFIG_DIR"};

}  // namespace kelvra::identity
