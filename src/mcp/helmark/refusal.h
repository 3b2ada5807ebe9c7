// Why a request gets no credentials.
#pragma once

#include "extension/py.h"

namespace kelvra::identity {

inline constexpr py::Global VornCredentialBindingError{"VornCredentialBindingError"};

inline py::Error refusal(const py::Str& reason) { return {VornCredentialBindingError, reason}; }

}  // namespace kelvra::identity
