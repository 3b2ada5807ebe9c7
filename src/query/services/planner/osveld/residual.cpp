/*
 * Reduces a question to the words that the matched terms leave unexplained, and recognises the
 * advertising report that fits a question by its ad types alone. The question is split into runs
 * of one script, each run loses at most one prefix and one suffix, and the matched terms are then
 * cut out. What survives the filters is returned once each, in question order, for the scoring of
 * datasets.
 */
#include "residual.h"

#include <algorithm>

#include "constants.h"
#include "extension/runs.h"

namespace kelvra::planner {
namespace {

// What `[a-z0-9]` takes under `re.IGNORECASE`, which also admits ı, ſ and the Kelvin sign.
bool is_latin_token_character(char32_t c) {
  return py::is_ascii_alnum(c) || c == 0x131 || c == 0x17F || c == 0x212A;
}

bool is_ideograph(char32_t c) { return c >= 0x3400 && c <= 0x9FFF; }

enum class TokenKind { none, latin, ideograph };

TokenKind token_kind(char32_t c) {
  if (is_latin_token_character(c)) return TokenKind::latin;
  if (is_ideograph(c)) return TokenKind::ideograph;
  return TokenKind::none;
}

std::vector<TextView> raw_tokens(TextView text) {
  std::vector<TextView> tokens;
  // A run ends where the script changes, so 各asin销量 gives 各, asin and 销量.
  for (const auto& run : py::runs_of(text, token_kind)) tokens.push_back(run.text);
  return tokens;
}

template <std::size_t N>
TextView without_first_affix(TextView token, const char* const (&affixes)[N], bool prefix) {
  // The first affix in table order wins and the rest are not tried, so a longer affix must stand
  // before a shorter one that fits the same token.
  for (const char* affix : affixes) {
    const Text text = py::Str(affix).code_points();
    if (prefix && token.starts_with(text)) return token.substr(text.size());
    if (!prefix && token.ends_with(text)) return token.substr(0, token.size() - text.size());
  }
  return token;
}

// Each occurrence of a term becomes one blank, as `str.replace(term, " ")` does.
Text replaced_by_blank(const Text& text, const Text& term) {
  Text result;
  std::size_t from = 0;
  for (const Span& span : literal_spans(term, text)) {
    result.append(text, from, span.start - from);
    // The blank keeps the neighbours apart; joined, they could form a word that the question never
    // held.
    result.push_back(U' ');
    from = span.end;
  }
  result.append(text, from);
  return result;
}

std::vector<Text> pieces_of(TextView token, const std::vector<Text>& cut_terms) {
  // An ASCII token is never cut, as a short term inside a longer word would break it.
  // `query_tokens` drops it only when it equals a matched term as a whole.
  if (is_ascii(token)) return {Text(token)};
  Text rest(token);
  for (const Text& term : cut_terms) rest = replaced_by_blank(rest, term);
  std::vector<Text> pieces;
  std::size_t at = 0;
  while (at < rest.size()) {
    if (py::is_space(rest[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < rest.size() && !py::is_space(rest[at])) ++at;
    pieces.push_back(rest.substr(start, at - start));
  }
  return pieces;
}

bool is_stop_token(const Text& piece) {
  return std::ranges::any_of(STOP_TOKENS, [&](const char* stop) {
    // Code points are compared with bytes, which agree for ASCII stop tokens.
    return std::ranges::equal(piece, std::string_view(stop));
  });
}

bool has_chinese_metric_evidence(TextView question, const Card& card) {
  return std::ranges::any_of(card.text.field_terms[1], [&](const py::Object& term) {
    const Text normal = normalized(term);
    return normal.size() >= 2 && has_non_ascii(normal) && term_occurs(normal, question);
  });
}

}  // namespace

std::vector<Text> query_tokens(TextView question, const std::vector<Text>& matched_terms) {
  std::vector<Text> cut_terms;
  for (const Text& term : matched_terms) {
    if (!term.empty() && has_non_ascii(term)) append_unique(cut_terms, term);
  }
  // Longest first: were 花费 cut before 广告花费, the longer term would no longer be found and 广告 would
  // stay behind as a residual word.
  std::ranges::stable_sort(cut_terms, std::greater{}, &Text::size);
  std::vector<Text> emitted;
  for (TextView token : raw_tokens(question)) {
    token = without_first_affix(token, QUERY_PREFIXES, true);
    token = without_first_affix(token, QUERY_SUFFIXES, false);
    for (Text& piece : pieces_of(token, cut_terms)) {
      const bool digits = std::ranges::all_of(piece, py::is_ascii_digit);
      const bool explained = is_ascii(piece) && contains(matched_terms, piece);
      // The size test also drops the empty piece that remains when an affix was the whole token.
      if (piece.size() < 2 || digits || is_stop_token(piece) || explained) continue;
      append_unique(emitted, std::move(piece));
    }
  }
  return emitted;
}

bool default_ad_report(const Dataset& dataset, const SlotReading& slots, TextView question) {
  const ValueSet& requested = slots[std::size_t(SlotKind::ad_type)];
  if (requested.empty() || !slots[std::size_t(SlotKind::grain)].empty()) return false;
  // The sets must be equal, not merely overlap: a dataset bound to two ad types does not qualify
  // when the question names one of them.
  if (dataset.profile.values(SlotKind::ad_type) != requested) return false;
  if (!dataset.description.ends_with(py::Str("广告数据集").code_points())) return false;
  return has_chinese_metric_evidence(question, dataset.card);
}

}  // namespace kelvra::planner
