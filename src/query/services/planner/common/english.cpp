#include "english.h"

#include <algorithm>

#include "extension/unicode.h"
#include "figures.h"

namespace kelvra::planner {
namespace {

// All in lower case. Figures (sales, units, stock) stand in the figure table, and are read there.
// May is a verb as often as a month, and means nothing by itself. Latest, current and rn ask for a
// stock level as it stands.
constexpr std::u32string_view TIME_WORDS[] = {
    U"latest",
    U"current",
    U"rn",
    U"today",
    U"yesterday",
    U"tomorrow",
    U"this",
    U"last",
    U"next",
    U"past",
    U"previous",
    U"since",
    U"until",
    U"till",
    U"before",
    U"after",
    U"ago",
    U"during",
    U"day",
    U"days",
    U"week",
    U"weeks",
    U"month",
    U"months",
    U"quarter",
    U"quarters",
    U"year",
    U"years",
    U"daily",
    U"weekly",
    U"monthly",
    U"quarterly",
    U"yearly",
    U"annual",
    U"ytd",
    U"mtd",
    U"january",
    U"february",
    U"march",
    U"april",
    U"june",
    U"july",
    U"august",
    U"september",
    U"october",
    U"november",
    U"december",
    U"monday",
    U"tuesday",
    U"wednesday",
    U"thursday",
    U"friday",
    U"saturday",
    U"sunday",
    // chat shorthand: yday, tdy, tmr, last mo, this wk, past 3 mos
    U"yday",
    U"yda",
    U"ystd",
    U"tdy",
    U"tmr",
    U"tmrw",
    U"mo",
    U"mos",
    U"wk",
    U"wks",
};
constexpr std::u32string_view RANK_WORDS[] = {
    U"top",   U"bottom", U"best", U"worst",  U"highest", U"lowest",    U"most",
    U"least", U"first",  U"rank", U"ranked", U"ranking", U"ascending", U"descending",
};
// The words of a bound are comparisons too: any country over 300 units.
constexpr std::u32string_view COMPARISON_WORDS[] = {
    U"vs",     U"versus",     U"compare", U"compared", U"comparison", U"than",
    U"more",   U"less",       U"between", U"growth",   U"increase",   U"decrease",
    U"change", U"difference", U"yoy",     U"mom",      U"wow",        U"qoq",
    U"over",   U"under",      U"below",   U"above",    U"exceeding",
};
constexpr std::u32string_view AVERAGE_WORDS[] = {U"average", U"avg", U"mean", U"per"};
constexpr std::u32string_view SHARE_WORDS[] = {U"share", U"percent",    U"percentage",
                                               U"ratio", U"proportion", U"portion"};
constexpr std::u32string_view NEGATION_WORDS[] = {
    U"not", U"no", U"without", U"excluding", U"exclude", U"except", U"non", U"never",
};
// Words that join a sentence, ask or thank, and now, which the time reader takes where it starts
// no name (Now Foods): where no reader takes one, it asks nothing. combined, like total and sum,
// adds up what the filter keeps, which its one row is already (the answer is told to add up the
// rows where a rank keeps several); too, also and as well add one more (japan too).
constexpr std::u32string_view GLUE_WORDS[] = {
    U"a",      U"an",     U"the",   U"of",     U"for",   U"in",        U"on",           U"at",
    U"by",     U"each",   U"every", U"and",    U"or",    U"with",      U"to",           U"from",
    U"across", U"all",    U"our",   U"my",     U"we",    U"me",        U"show",         U"list",
    U"give",   U"get",    U"tell",  U"how",    U"many",  U"much",      U"what",         U"which",
    U"who",    U"is",     U"are",   U"was",    U"were",  U"be",        U"been",         U"has",
    U"have",   U"had",    U"do",    U"does",   U"did",   U"sell",      U"sold",         U"make",
    U"made",   U"please", U"total", U"only",   U"now",   U"currently", U"so",           U"far",
    U"pls",    U"plz",    U"thx",   U"thanks", U"thank", U"ty",        U"you",          U"u",
    U"hi",     U"hello",  U"hey",   U"kindly", U"can",   U"could",     U"would",        U"i",
    U"need",   U"want",   U"see",   U"check",  U"pull",  U"just",      U"whats",        U"that",
    U"those",  U"any",    U"there", U"came",   U"come",  U"comes",     U"respectively", U"combined",
    U"too",    U"also",   U"as",    U"well",   U"let",   U"help",      U"send",         U"their",
    U"them",   U"sum",
};
// Words that name a field: unread, a breakdown or a filter was left out.
constexpr std::u32string_view FIELD_WORDS[] = {
    U"asin",        U"asins",        U"sku",        U"skus",        U"channel",  U"channels",
    U"country",     U"countries",    U"department", U"departments", U"dept",     U"depts",
    U"marketplace", U"marketplaces", U"store",      U"stores",      U"shop",     U"shops",
    U"brand",       U"brands",       U"warehouse",  U"warehouses",  U"platform", U"platforms",
};

template <std::size_t N>
bool holds(const std::u32string_view (&words)[N], TextView word) {
  return std::ranges::find(words, word) != std::end(words);
}

}  // namespace

WordKinds english_meaning_kind(TextView word) {
  if (holds(TIME_WORDS, word)) return word_kind::time;
  if (holds(RANK_WORDS, word)) return word_kind::rank;
  if (holds(COMPARISON_WORDS, word)) return word_kind::comparison;
  if (holds(AVERAGE_WORDS, word)) return word_kind::average;
  if (holds(SHARE_WORDS, word)) return word_kind::share;
  if (holds(NEGATION_WORDS, word)) return word_kind::negation;
  return 0;
}

bool is_english_glue(TextView word) { return holds(GLUE_WORDS, word); }

// L7D, l30d, L4W: the last days, weeks or months, as a report's columns name them.
bool is_recent_shorthand(TextView word) {
  if (word.size() < 3 || word.size() > 5 || (word.front() != U'l' && word.front() != U'L'))
    return false;
  if (TextView(U"dDwWmM").find(word.back()) == TextView::npos) return false;
  return std::ranges::all_of(word.substr(1, word.size() - 2), py::is_ascii_digit);
}

bool is_english_wording(TextView word) {
  if (is_recent_shorthand(word)) return true;
  if (word.empty() ||
      !std::ranges::all_of(word, [](char32_t c) { return py::is_ascii_letter(c) || c == U'-'; })) {
    return false;
  }
  const Text folded = normalized(word);
  const std::vector<FigureHit> figures = figure_words(folded);
  if (figures.size() == 1 && figures.front().span == Span{0, folded.size()}) return true;
  // best-selling is a figure, year-to-date three words of time
  const TextView whole = folded;
  for (std::size_t start = 0; start <= whole.size();) {
    const std::size_t end = std::min(whole.find(U'-', start), whole.size());
    const TextView part = whole.substr(start, end - start);
    if (english_meaning_kind(part) == 0 && !holds(GLUE_WORDS, part) && !holds(FIELD_WORDS, part))
      return false;
    start = end + 1;
  }
  return true;
}

// A figure word that opens with a rank, written in two words: best selling, top selling.
bool ends_with_ranked_figure(TextView head) {
  constexpr std::size_t REACH = 24;  // longer than any such word
  const std::size_t end = skip_blanks_back(head, head.size());
  const std::size_t from = end > REACH ? end - REACH : 0;
  const Text tail = normalized(head.substr(from, end - from));
  const std::vector<FigureHit> figures = figure_words(tail);
  if (figures.empty() || figures.back().span.end != tail.size()) return false;
  const TextView word = TextView(tail).substr(figures.back().span.start);
  const std::size_t first = std::min({word.find(U' '), word.find(U'-'), word.size()});
  return first < word.size() && english_meaning_kind(word.substr(0, first)) == word_kind::rank;
}

bool ends_with_english_rank(TextView head) {
  if (ends_with_ranked_figure(head)) return true;
  // The last few words, walked back from the end: figures, then a count, then the rank.
  constexpr int MOST_WORDS = 4;
  std::size_t end = head.size();
  bool counted = false;
  for (int words = 0; words < MOST_WORDS; ++words) {
    while (end > 0 && py::is_space(head[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && (py::is_ascii_alnum(head[start - 1]) || head[start - 1] == U'-')) --start;
    if (start == end || (start > 0 && !py::is_space(head[start - 1]) && words > 0)) return false;
    const Text word = normalized(head.substr(start, end - start));
    const TextView view = word;
    if (std::ranges::all_of(view, [](char32_t c) { return py::is_decimal(c); })) {
      if (counted) return false;
      counted = true;
    } else if (english_meaning_kind(view.substr(0, view.find(U'-'))) == word_kind::rank) {
      return true;
    } else {
      const std::vector<FigureHit> figures = figure_words(word);
      if (counted || figures.size() != 1 || figures.front().span != Span{0, word.size()}) {
        return false;
      }
    }
    end = start;
  }
  return false;
}

TextView name_word_after(TextView text, std::size_t end) {
  std::size_t start = end;
  while (start < text.size() && py::is_space(text[start])) ++start;
  std::size_t after = start;
  while (after < text.size() && (py::is_ascii_letter(text[after]) || text[after] == U'-')) ++after;
  // a code goes on with digits (ASIN B0C1234567): it is no word of a name
  if (start == end || after == start || (after < text.size() && py::is_ascii_alnum(text[after])))
    return {};
  const TextView word = text.substr(start, after - start);
  return is_english_wording(word) ? TextView{} : word;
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
