#include "brackets.h"

#include <algorithm>
#include <limits>

namespace kelvra::secrets {
namespace {

constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();
constexpr std::array<char32_t, 3> CLOSERS{U')', U']', U'}'};

constexpr std::size_t kind_of(char32_t closer) {
  return static_cast<std::size_t>(std::ranges::find(CLOSERS, closer) - CLOSERS.begin());
}

// The quotes that a bracket's reading skips a text in: ' is 0, " is 1.
constexpr std::optional<std::size_t> quote_kind(char32_t c) {
  if (c == U'\'') return 0;
  if (c == U'"') return 1;
  return std::nullopt;
}

// Whether an odd run of backslashes stands right before `at`.
bool escaped(Text text, std::size_t at) {
  std::size_t run = 0;
  while (run < at && text[at - 1 - run] == U'\\') ++run;
  return run % 2 == 1;
}

}  // namespace

std::optional<std::size_t> Brackets::closing(std::size_t at) {
  const char32_t closer = closing_bracket(text_[at]);
  // A text of four billion code points would not fit the table; its brackets are left open.
  if (closer == 0 || text_.size() >= NONE) return std::nullopt;
  if (!firsts_ || at < from_) match(at);
  const std::uint32_t found = firsts_at(at + 1)[kind_of(closer)];
  if (found == NONE) return std::nullopt;
  return found;
}

// A reading goes on from each position to one further on: past a text in quotes to after its
// closing quote, past a nested bracket to after its closing bracket, else to the next position.
// That lies to the right, so from the end of the text back, each position takes its first closing
// brackets from the position that its reading goes on to, unless it is one itself.
void Brackets::match(std::size_t from) {
  from_ = from;
  const std::size_t size = text_.size();
  firsts_ = std::make_unique_for_overwrite<Firsts[]>(size + 1 - from);
  firsts_[size - from].fill(NONE);
  // The nearest ' and " to the right that no backslash escapes: where a text opened here closes.
  std::array<std::uint32_t, 2> next_quote{NONE, NONE};
  for (std::size_t at = size; at-- > from;) {
    const char32_t c = text_[at];
    std::uint32_t closed = static_cast<std::uint32_t>(at);  // where what opens here closes
    if (const auto quote = quote_kind(c)) {
      closed = next_quote[*quote];
      if (!escaped(text_, at)) next_quote[*quote] = static_cast<std::uint32_t>(at);
    } else if (const char32_t closer = closing_bracket(c)) {
      closed = firsts_at(at + 1)[kind_of(closer)];
    }
    Firsts& firsts = firsts_[at - from];
    if (closed == NONE) {
      firsts.fill(NONE);
    } else {
      firsts = firsts_at(closed + 1);
    }
    for (std::size_t kind = 0; kind < CLOSERS.size(); ++kind) {
      if (c == CLOSERS[kind]) firsts[kind] = static_cast<std::uint32_t>(at);
    }
  }
}

}  // namespace kelvra::secrets
