#include "english.h"

#include <algorithm>

#include "extension/unicode.h"
#include "figures.h"

namespace kelvra::planner {
namespace {

// Lower case. Figures (sales, units, stock) stand in the figure table, and are read from there.
constexpr std::u32string_view ENGLISH_WORDING[] = {
    // joining a sentence
    U"a",
    U"an",
    U"the",
    U"of",
    U"for",
    U"in",
    U"on",
    U"at",
    U"by",
    U"per",
    U"each",
    U"every",
    U"and",
    U"or",
    U"vs",
    U"with",
    U"without",
    U"to",
    U"from",
    U"across",
    U"all",
    U"our",
    U"my",
    U"we",
    U"me",
    U"show",
    U"list",
    U"give",
    U"get",
    U"tell",
    U"how",
    U"many",
    U"much",
    U"what",
    U"which",
    U"who",
    U"is",
    U"are",
    U"was",
    U"were",
    U"be",
    U"been",
    U"has",
    U"have",
    U"had",
    U"do",
    U"does",
    U"did",
    U"sell",
    U"sold",
    U"make",
    U"made",
    U"please",
    U"total",
    U"excluding",
    U"except",
    U"not",
    U"only",
    // time
    U"today",
    U"yesterday",
    U"tomorrow",
    U"this",
    U"last",
    U"past",
    U"next",
    U"previous",
    U"since",
    U"until",
    U"before",
    U"after",
    U"during",
    U"day",
    U"days",
    U"daily",
    U"week",
    U"weeks",
    U"weekly",
    U"month",
    U"months",
    U"monthly",
    U"quarter",
    U"quarters",
    U"year",
    U"years",
    U"ytd",
    U"mtd",
    // rank
    U"top",
    U"bottom",
    U"best",
    U"worst",
    U"highest",
    U"lowest",
    U"most",
    U"least",
    U"first",
    U"rank",
    U"ranked",
    U"ranking",
    // fields
    U"asin",
    U"asins",
    U"sku",
    U"skus",
    U"channel",
    U"channels",
    U"country",
    U"countries",
    U"department",
    U"departments",
    U"marketplace",
    U"marketplaces",
    U"store",
    U"stores",
    U"shop",
    U"shops",
    U"brand",
    U"brands",
    U"warehouse",
    U"warehouses",
    U"platform",
    U"platforms",
};

}  // namespace

bool is_english_wording(TextView word) {
  if (word.empty() ||
      !std::ranges::all_of(word, [](char32_t c) { return py::is_ascii_letter(c) || c == U'-'; })) {
    return false;
  }
  const Text folded = normalized(word);
  const std::vector<FigureHit> figures = figure_words(folded);
  if (figures.size() == 1 && figures.front().span == Span{0, folded.size()}) return true;
  // best-selling is a figure, year-to-date three words of time
  const TextView whole = folded;
  std::size_t start = 0;
  while (start <= whole.size()) {
    const std::size_t end = std::min(whole.find(U'-', start), whole.size());
    if (std::ranges::find(ENGLISH_WORDING, whole.substr(start, end - start)) ==
        std::end(ENGLISH_WORDING)) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::size_t before_english_wording(TextView text) {
  std::size_t kept = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && py::is_space(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !py::is_space(text[at])) ++at;
    if (at == start || is_english_wording(text.substr(start, at - start))) break;
    kept = at;
  }
  return kept;
}

}  // namespace kelvra::planner
