// Where the lists, objects and groups of a text close.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "characters.h"

namespace kelvra::secrets {

// A bracket closes at the first closing bracket of its kind that stands at its own depth: a text in
// quotes, in which a backslash escapes the next character, and the brackets nested in it are read
// past, and a closing bracket of another kind counts for nothing. A quote left open, or the end of
// the text, leaves every bracket before it open; line breaks count for nothing.
//
// The brackets are matched in one pass from the end of the text back to the first one asked about,
// so that many brackets left open cost one reading of the text, not one reading each to its end;
// a question about a bracket before that one matches again from there. The text must outlive the
// matches.
class Brackets {
 public:
  explicit Brackets(Text text) : text_(text) {}

  // Where the bracket at `at` closes; none when it never does.
  std::optional<std::size_t> closing(std::size_t at);

 private:
  // For each kind of closing bracket, the first one that a reading from a position meets at the
  // depth it starts at, or NONE.
  using Firsts = std::array<std::uint32_t, 3>;

  void match(std::size_t from);
  const Firsts& firsts_at(std::size_t at) const { return firsts_[at - from_]; }

  Text text_;
  std::size_t from_ = 0;              // the first position matched
  std::unique_ptr<Firsts[]> firsts_;  // for each position from `from_` to the end of the text
};

}  // namespace kelvra::secrets
