// The value after a credential key's separator, in each form that users and services write it.
#pragma once

#include <optional>

#include "brackets.h"
#include "characters.h"
#include "secrets.h"

namespace kelvra::secrets {

struct Value {
  std::size_t start, open, close, end;  // [open, close): inside its quotes or brackets
};

// The value after a key's separator, which ends at `from`; none when the key has none. `brackets`
// matches the brackets of `text`.
std::optional<Value> value_after(Text text, std::size_t from, Key key, bool spoken,
                                 Brackets& brackets);

// The end of an authorization scheme word and the blanks after it ("Bearer ", "Basic "), or `at`
// when none stands there. Any word counts after an authorization key, else Bearer and Basic.
std::size_t scheme_end(Text text, std::size_t at, Key key);

}  // namespace kelvra::secrets
