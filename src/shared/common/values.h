// The value after a credential key's separator, in each form that users and services write it.
#pragma once

#include <optional>

#include "brackets.h"
#include "characters.h"
#include "key_blocks.h"
#include "keys.h"
#include "secrets.h"

namespace kelvra::secrets {

struct Value {
  std::size_t start, open, close, end;  // [open, close): inside its quotes or brackets
};

// What a reading of a text learns of its structure as it goes.
struct Marks {
  explicit Marks(Text text) : brackets(text), key_blocks(text) {}
  Brackets brackets;
  KeyBlocks key_blocks;
};

// The value after a key's separator, which ends at `from`; none when the key has none. `marks`
// are those of `text`.
std::optional<Value> value_after(Text text, const KeySpan& key, std::size_t from, bool spoken,
                                 Marks& marks);

// The end of an authorization scheme word and the blanks after it ("Bearer ", "Basic "), or `at`
// when none stands there. Any word counts after an authorization key, else Bearer and Basic.
std::size_t scheme_end(Text text, std::size_t at, Key key);

}  // namespace kelvra::secrets
