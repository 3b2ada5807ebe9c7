// How the system names a Seller Sprite account without holding its credentials: the account key
// (normalised name and user name), the credential version (its password) and the attempt key, the
// pair of both, in which tries, exclusions and quarantines are counted.
//
// The queue store and the account monitor compare these texts with stored ones, so their formulas
// never change: SHA-256 of "seller_sprite:" + name + ":" + user name, each trimmed and case-folded,
// and SHA-256 of the password's UTF-8 bytes, untouched.
#pragma once

#include <utility>

#include "extension/py.h"

namespace kelvra::marvost {

using AttemptKey = std::pair<py::Str, py::Str>;  // (account key, credential version)

py::Str account_key(const py::Object& account);
py::Str credential_version(const py::Object& account);
AttemptKey attempt_key(const py::Object& account);
py::Tuple attempt_key_tuple(const py::Object& account);
py::Str mask_username(const py::Str& username);

}  // namespace kelvra::marvost
