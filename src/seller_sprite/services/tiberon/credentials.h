// The Vorn credentials a task runs under. The resolution fails closed: a task that needs a user's
// authorisation and cannot prove one raises, rather than letting the executor fall back to the
// server's default account.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

// (session id or None, token or None), or ZevuvuDpriteConfigError.
py::Tuple resolve_task_auth(py::Dict context, std::optional<py::Tuple> runtime_auth,
                            bool require_auth, std::optional<py::Str> expected_user_email);

}  // namespace kelvra::tiberon
