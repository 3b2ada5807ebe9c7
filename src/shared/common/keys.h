// The keys that name credentials, and the separators between a key and its value.
#pragma once

#include <optional>

#include "characters.h"
#include "secrets.h"

namespace kelvra::secrets {

struct KeySpan {
  std::size_t start, end;  // the key as written
  Key key;
  bool quoted;  // a quote closes it, as in JSON
};

// The credential key that ends right before a separator at `at`, not reaching below `floor`.
std::optional<KeySpan> key_before(Text text, std::size_t at, std::size_t floor, bool spoken);

// The length of a separator at `at`, or 0: "=", ":", their full-width forms, "=>" as Ruby and PHP
// write a hash, ":=", "=" percent-encoded as %3D, or the word " is ", which is 4 long.
std::size_t separator_at(Text text, std::size_t at);

}  // namespace kelvra::secrets
