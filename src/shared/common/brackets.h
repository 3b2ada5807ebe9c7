// Where the lists, objects and groups of a text close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
  // A quote or a bracket: only these steer a reading.
  struct Mark {
    std::uint32_t at;
    // For each kind of closing bracket, the first one, as an index of `marks_`, that a reading
    // from here meets at the depth it starts at; NONE when it meets none.
    std::array<std::uint32_t, 3> firsts;
  };

  void match(std::size_t from);
  std::uint32_t mark_at(std::size_t at);
  // What a reading meets that goes on after the mark of that index.
  const std::array<std::uint32_t, 3>& firsts_after(std::uint32_t mark) const;

  Text text_;
  std::size_t from_ = 0;     // where the marks start
  std::vector<Mark> marks_;  // in the order of the text
  bool matched_ = false;
  std::uint32_t last_ = 0;  // the mark last asked about
};

}  // namespace kelvra::secrets
