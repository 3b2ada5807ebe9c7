// The ways YAML writes a value that the other forms of a value do not read: a block of lines
// after "|" or ">", a sequence of "- " items, and the tags and anchors before a value.
//
//   password: |            password:            password: !!str …
//     …                      - …                password: &main …
#pragma once

#include <optional>

#include "characters.h"

namespace kelvra::secrets {

// The end of the block or sequence that starts at `at`, the value of a key that stands at
// `key_start`; none when neither starts there. `line_start` is where the line of `at` starts when
// the value begins a line of its own. A block runs over the lines after its mark that are blank or
// indented deeper than the key's line; a sequence over its items and the lines indented deeper
// than their marks. Where the mark has more on its line, as a text folded onto one line has, the
// value runs to the end of that line.
std::optional<std::size_t> collection_end(Text text, std::size_t at, std::size_t key_start,
                                          std::optional<std::size_t> line_start);

// The end of the tags and anchors at `at` and the blanks after them (!!str, !Ref, &name); `at`
// when none stands there. A tag or an anchor is followed by a blank or a line break.
std::size_t properties_end(Text text, std::size_t at);

}  // namespace kelvra::secrets
