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

// The credential key that ends right before a separator at `at`, and the white space before it,
// not reaching below `floor`.
std::optional<KeySpan> key_before(Text text, std::size_t at, std::size_t floor);

struct Separator {
  std::size_t length;  // 0 when none stands there
  bool spoken;         // a word of a sentence: only what reads as a value follows it
};

// The separator at `at`: "=", ":", "=>" as Ruby and PHP write a hash, ":=", "=" percent-encoded
// as %3D; or the spoken words " is ", 是, 为, 改成 and their kin, which a colon after them turns
// into a written separator (密码是：…).
Separator separator_at(Text text, std::size_t at);

// The credential named by a command line's option at `at`, as in --password …: the name, without
// its dashes; none when no such option starts there.
std::optional<KeySpan> option_at(Text text, std::size_t at);

// Whether the text at `at` begins with a key of any name and its written separator, as the next
// header or a YAML key does: a line that begins so is no value of the line before.
bool begins_with_key(Text text, std::size_t at);

}  // namespace kelvra::secrets
