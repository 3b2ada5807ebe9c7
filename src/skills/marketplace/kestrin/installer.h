// Installs one marketplace skill: looks it up, downloads its package, lays it out in the central
// skill store, links it into the agent tools' skill directories and reports the install.
#pragma once

#include "extension/py.h"

namespace kelvra::marketplace {

inline constexpr py::Global MarketplaceClient{"MarketplaceClient"};
inline constexpr py::Global error_to_dict{"error_to_dict"};
inline constexpr py::Global get_version{"get_version"};
inline constexpr py::Global get_client_id{"_get_client_id"};

// The skill install payload. Failures of the marketplace, the download, the layout and the
// linking come back in it; a failed install report is logged and ignored.
py::Dict install_remote_skill(const py::Str& identifier, const std::optional<py::Str>& version,
                              const std::optional<py::Str>& skills_dir,
                              const std::optional<py::Str>& runtime, bool force,
                              const std::optional<py::Str>& share_code);

}  // namespace kelvra::marketplace
