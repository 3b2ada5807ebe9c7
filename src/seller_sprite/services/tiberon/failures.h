// What a failed attempt says about its account: whether it failed to authenticate (and the task
// may be replayed elsewhere), whether Seller Sprite rejected the credentials outright (and their
// version may be quarantined for every process), and the login stage for the audit trail.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

bool is_account_authentication_failure(const py::Object& error);
bool is_confirmed_credential_rejection(const py::Object& error);
py::Str login_stage(const py::Object& error, std::int64_t failover_count);

}  // namespace kelvra::tiberon
