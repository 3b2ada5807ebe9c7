// Cutting code points into their maximal runs of one kind, as `re.findall(r"[a-z0-9]+|[一-龥]+")`
// does: the words of a term, the tokens of a question. The runs are views into the text.
#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

namespace kelvra::py {

template <class Kind>
struct Run {
  std::u32string_view text;
  Kind kind;
};

// `kind_of` gives each code point its kind; a code point of kind `Kind{}` (false, 0, an enum's
// zero) stands in no run. Neighbouring code points of the same kind make one run.
template <class KindOf>
auto runs_of(std::u32string_view text, KindOf kind_of) {
  using Kind = std::invoke_result_t<KindOf&, char32_t>;
  std::vector<Run<Kind>> runs;
  std::size_t at = 0;
  while (at < text.size()) {
    const Kind kind = kind_of(text[at]);
    const std::size_t start = at++;
    if (kind == Kind{}) continue;
    while (at < text.size() && kind_of(text[at]) == kind) ++at;
    runs.push_back({text.substr(start, at - start), kind});
  }
  return runs;
}

// The maximal runs of code points for which the predicate holds.
template <class Predicate>
std::vector<std::u32string_view> runs_where(std::u32string_view text, Predicate predicate) {
  std::vector<std::u32string_view> texts;
  for (const auto& run : runs_of(text, [&](char32_t c) -> bool { return predicate(c); })) {
    texts.push_back(run.text);
  }
  return texts;
}

}  // namespace kelvra::py
