// SHA-256 digests, as lower-case hexadecimal text.
#pragma once

#include "extension/str.h"
#include "extension/symbol.h"

namespace kelvra::py {

inline Str sha256_hex(const Bytes& content) {
  static constexpr Import sha256{"hashlib", "sha256"};
  return sha256(content).call("hexdigest").as<Str>();
}

inline Str sha256_hex(const Str& text) { return sha256_hex(text.encode()); }

}  // namespace kelvra::py
