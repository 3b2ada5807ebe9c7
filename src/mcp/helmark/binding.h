// Decides which Vorn credentials the current request may use.
//
// A request with an API key is remote: only its own credential directory is trusted, whatever it
// passes. Any other comes over stdio from the machine's user, who may bring credentials along.
#pragma once

#include "extension/py.h"

namespace kelvra::identity {

inline constexpr py::Global VornCredentialBinding{"VornCredentialBinding"};

py::Task<py::Object> bind_request(std::optional<py::Str> provided_session,
                                  std::optional<py::Str> provided_jwt);

}  // namespace kelvra::identity
