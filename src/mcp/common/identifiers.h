// The one spelling of what identifies a caller: an API key, or an e-mail address.
#pragma once

#include "extension/hash.h"
#include "extension/str.h"

namespace kelvra::identity {

// Clients may send the key bare or as an authorisation header's value.
inline py::Str normalize_api_key(const py::Str& raw) {
  const py::Str scheme = "bearer ";
  const py::Str key = raw.strip();
  return key.lower().starts_with(scheme) ? key.slice(scheme.size()).strip() : key;
}

inline py::Str hash_api_key(const py::Str& api_key) { return "sha256:" + py::sha256_hex(api_key); }

// Only ASCII letters fold: full lower-casing would make KELVIN SIGN + "im@x.cn" the address of kim.
inline py::Str normalize_email(const py::Object& email) {
  return email.text().strip().lower_ascii();
}

}  // namespace kelvra::identity
