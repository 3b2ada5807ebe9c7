#include "brackets.h"

#include <algorithm>
#include <limits>

namespace kelvra::secrets {
namespace {

constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();
constexpr std::array<std::uint32_t, 3> MEETS_NONE{NONE, NONE, NONE};
constexpr std::array<char32_t, 3> CLOSERS{U')', U']', U'}'};

constexpr std::optional<std::size_t> closer_kind(char32_t c) {
  const auto found = std::ranges::find(CLOSERS, c);
  if (found == CLOSERS.end()) return std::nullopt;
  return static_cast<std::size_t>(found - CLOSERS.begin());
}

// The quotes that a bracket's reading skips a text in: ' is 0, " is 1.
constexpr std::optional<std::size_t> quote_kind(char32_t c) {
  if (c == U'\'') return 0;
  if (c == U'"') return 1;
  return std::nullopt;
}

constexpr bool is_mark(char32_t c) {
  return quote_kind(c) || closing_bracket(c) != 0 || closer_kind(c);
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
  // A text of four billion code points would not fit the marks; its brackets are left open.
  if (closer == 0 || text_.size() >= NONE) return std::nullopt;
  if (!matched_ || at < from_) match(at);
  const std::uint32_t found = firsts_after(mark_at(at))[*closer_kind(closer)];
  if (found == NONE) return std::nullopt;
  return marks_[found].at;
}

// Questions come from left to right, so the search goes on from the mark last asked about.
std::uint32_t Brackets::mark_at(std::size_t at) {
  if (marks_[last_].at > at) {
    last_ = static_cast<std::uint32_t>(std::ranges::lower_bound(marks_, at, {}, &Mark::at) -
                                       marks_.begin());
  }
  while (marks_[last_].at < at) ++last_;
  return last_;
}

const std::array<std::uint32_t, 3>& Brackets::firsts_after(std::uint32_t mark) const {
  return mark + 1 < marks_.size() ? marks_[mark + 1].firsts : MEETS_NONE;
}

// A reading goes on from each mark to the next one after a place further on: past a text in
// quotes to after its closing quote, past a nested bracket to after its closing bracket, else to
// after itself. That lies to the right, so from the end of the text back, each mark takes the
// closing brackets first met from its own, or from the place its reading goes on to.
void Brackets::match(std::size_t from) {
  from_ = from;
  matched_ = true;
  last_ = 0;
  marks_.clear();
  for (std::size_t at = from; at < text_.size(); ++at) {
    if (is_mark(text_[at])) marks_.push_back({static_cast<std::uint32_t>(at), MEETS_NONE});
  }
  // The nearest ' and " further on that no backslash escapes: where a text opened here closes.
  std::array<std::uint32_t, 2> next_quote{NONE, NONE};
  for (auto mark = static_cast<std::uint32_t>(marks_.size()); mark-- > 0;) {
    const char32_t c = text_[marks_[mark].at];
    std::uint32_t closed = mark;  // the mark where what opens here closes
    if (const auto quote = quote_kind(c)) {
      closed = next_quote[*quote];
      if (!escaped(text_, marks_[mark].at)) next_quote[*quote] = mark;
    } else if (const char32_t closer = closing_bracket(c)) {
      closed = firsts_after(mark)[*closer_kind(closer)];
    }
    auto& firsts = marks_[mark].firsts;
    firsts = closed == NONE ? MEETS_NONE : firsts_after(closed);
    if (const auto kind = closer_kind(c)) firsts[*kind] = mark;
  }
}

}  // namespace kelvra::secrets
