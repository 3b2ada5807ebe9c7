// How the account monitor shows an identity without showing it: a text keeps its first and last
// character, an e-mail the first character of its local part and its domain.
#pragma once

#include "extension/py.h"

namespace kelvra::dorlan {

// The key under which the queue database records an account: the same formula as the pool's.
py::Str seller_sprite_account_key(const py::Str& name, const py::Str& username);

py::Str mask_text(const py::Str& value);
py::Str mask_email(const py::Str& value);
py::Str mask_username(const py::Str& value);
py::Str public_account_name(const py::Str& value);
py::Str mask_quota_identity(const py::Str& identity_type, const py::Str& key,
                            const py::Str& identity_hash);

}  // namespace kelvra::dorlan
