#include "english_where.h"

#include "../../common/text.h"
#include "extension/unicode.h"
#include "field_words.h"
#include "unnamed_where.h"

namespace kelvra::corvane {

// The dimension that the English field word at `at` names, with where the word ends: country,
// asin, channels.
std::optional<std::pair<std::size_t, std::size_t>> english_field_at(
    planner::TextView text, std::size_t at, const std::vector<planner::Text>& labels) {
  for (const FieldWord& word : FIELD_WORDS) {
    if (!py::is_ascii_alnum(word.word.front()) || !planner::starts_at(text, at, word.word))
      continue;
    const std::size_t end = at + word.word.size();
    if (end < text.size() && py::is_ascii_alnum(text[end])) continue;
    const auto named = labels_named_by(word, labels).at;
    if (named.size() == 1) return std::pair{named.front(), end};
  }
  return std::nullopt;
}

namespace {

// Whether the word `word` ends at `end`, its own word: the in of in which.
bool word_ends_at(planner::TextView text, std::size_t end, std::u32string_view word) {
  return end >= word.size() && text.substr(end - word.size(), word.size()) == word &&
         (end == word.size() || !py::is_ascii_alnum(text[end - word.size() - 1]));
}

// After the field's word of and which country, what leaves it the first row's: the end or a mark.
bool nothing_else_asked(planner::TextView rest) {
  rest = rest.substr(planner::skip_blanks(rest, 0));
  return rest.empty() || std::u32string_view(U"?？.。!！,，").find(rest.front()) != rest.npos;
}

}  // namespace

std::optional<EnglishWhere> english_where(const py::Str& text,
                                          const std::vector<py::Dict>& dimensions) {
  if (dimensions.size() != 2) return std::nullopt;
  const planner::Text points = text.code_points();
  std::vector<planner::Text> labels;
  for (const py::Dict& dimension : dimensions)
    labels.push_back(planner::normalized(dimension.get("label_zh")));
  const planner::Spans whiches = planner::term_spans(U"which", points);
  const auto first =
      whiches.empty()
          ? std::nullopt
          : english_field_at(points, planner::skip_blanks(points, whiches.front().end), labels);
  // which sku sold best and where: the country, where no field is named.
  if (const auto where = unnamed_where(text); where && where->english) {
    if (const auto country = country_of(dimensions))
      return EnglishWhere{1 - *country, *country, first ? first->second : 0, where->which, true};
  }
  if (!first) return std::nullopt;
  const std::size_t other = 1 - first->first;
  // in which country: the ask of the first row's members, with in right before it; and which
  // country, where nothing after the field's word ranks it on its own (and which country sold
  // the most asks a rank of the countries).
  for (std::size_t at = 1; at < whiches.size(); ++at) {
    const std::size_t back = planner::skip_blanks_back(points, whiches[at].start);
    const bool in = word_ends_at(points, back, U"in");
    if (!in && !word_ends_at(points, back, U"and")) continue;
    const auto asked =
        english_field_at(points, planner::skip_blanks(points, whiches[at].end), labels);
    if (!asked || asked->first != other) continue;
    // and which sku after a rank may ask the SKUs' own first: only a place is where it sold.
    const bool place = labels[other] == U"国家" || labels[other] == U"渠道";
    if (in || (place && nothing_else_asked(planner::TextView(points).substr(asked->second))))
      return EnglishWhere{first->first, other, first->second, whiches[at].start};
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane
