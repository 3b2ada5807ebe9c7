// Blocks of PEM text, as keys are written: a BEGIN line, the encoded key, an END line.
//
//   -----BEGIN RSA PRIVATE KEY-----
//   MIIEow…
//   -----END RSA PRIVATE KEY-----
//
// The END lines of a text are found once, from left to right, so that many blocks left open cost
// one reading of the text, not one reading each to its end. The text must outlive the finder.
#pragma once

#include <optional>

#include "characters.h"

namespace kelvra::secrets {

struct KeyBlock {
  std::size_t start;     // the BEGIN line
  std::size_t body;      // after its label
  std::size_t body_end;  // the END line, or the end of a text that holds none
  std::size_t end;       // after the END line's label
  bool private_key;      // the label names a private key: RSA PRIVATE KEY, ENCRYPTED PRIVATE KEY, …
};

class KeyBlocks {
 public:
  explicit KeyBlocks(Text text) : text_(text) {}

  // The block whose BEGIN line starts at `at`; none when no BEGIN line starts there.
  std::optional<KeyBlock> at(std::size_t at);

 private:
  std::size_t end_line_from(std::size_t from);

  Text text_;
  std::optional<std::size_t> end_line_;  // the first END line at or after the last one asked for
};

}  // namespace kelvra::secrets
