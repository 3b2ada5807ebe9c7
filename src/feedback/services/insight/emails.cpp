#include "emails.h"

#include <optional>
#include <string>

namespace kelvra::insight {
namespace {

// `[A-Z]` as `re.IGNORECASE` reads it: the ASCII letters, and the four code points whose simple
// upper or lower case is one of them (İ ı ſ K).
constexpr bool is_letter(char32_t c) {
  return py::is_ascii_letter(c) || c == U'\u0130' || c == U'\u0131' || c == U'\u017F' ||
         c == U'\u212A';
}
constexpr bool is_domain_character(char32_t c) {  // [A-Z0-9.-]
  return is_letter(c) || py::is_ascii_digit(c) || c == U'.' || c == U'-';
}
constexpr bool is_local_character(char32_t c) {  // [A-Z0-9._%+-]
  return is_domain_character(c) || c == U'_' || c == U'%' || c == U'+';
}

bool is_ascii_word_at(std::u32string_view text, std::size_t at) {
  return at < text.size() && (py::is_ascii_alnum(text[at]) || text[at] == U'_');
}
// `(?a:\b)` before the code point at `at`.
bool is_boundary(std::u32string_view text, std::size_t at) {
  return (at > 0 && is_ascii_word_at(text, at - 1)) != is_ascii_word_at(text, at);
}

// Where `[A-Z0-9.-]+\.[A-Z]{2,}\b` from `at` ends, as the engine's backtracking finds it: the
// longest run of domain characters is given back from its end, so the last dot that has one before
// it and two letters or more after it wins, with the longest of those letters that ends at a
// boundary. A run of letters follows one dot only, so each code point is looked at twice at most.
std::optional<std::size_t> domain_end(std::u32string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_domain_character(text[end])) ++end;
  for (std::size_t dot = end; dot-- > at + 1;) {
    if (text[dot] != U'.') continue;
    std::size_t letters = dot + 1;
    while (letters < text.size() && is_letter(text[letters])) ++letters;
    for (std::size_t stop = letters; stop >= dot + 3; --stop) {
      if (is_boundary(text, stop)) return stop;
    }
  }
  return std::nullopt;
}

}  // namespace

// Every start inside one run of local-part characters reaches the same "@" and the same domain,
// so an address starts at the run's first boundary or nowhere in the run. A search goes on after
// the previous address, which may have ended inside such a run.
py::Str redact_emails(const py::Str& text, std::u32string_view marker) {
  if (!text.contains("@")) return text;
  const std::u32string code_points = text.code_points();
  const std::u32string_view view = code_points;
  std::u32string redacted;
  std::size_t copied = 0;
  std::size_t at = 0;
  while (at < view.size()) {
    if (!is_local_character(view[at])) {
      ++at;
      continue;
    }
    std::size_t run_end = at;
    while (run_end < view.size() && is_local_character(view[run_end])) ++run_end;
    std::size_t start = at;
    while (start < run_end && !is_boundary(view, start)) ++start;
    const bool before_at_sign = run_end < view.size() && view[run_end] == U'@';
    const auto end =
        before_at_sign && start < run_end ? domain_end(view, run_end + 1) : std::nullopt;
    if (!end) {
      at = run_end;
      continue;
    }
    redacted.append(view.substr(copied, start - copied)).append(marker);
    copied = at = *end;
  }
  if (copied == 0) return text;  // no address
  return py::Str(redacted.append(view.substr(copied)));
}

}  // namespace kelvra::insight
