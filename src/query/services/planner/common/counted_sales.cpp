#include "counted_sales.h"

#include <algorithm>

#include "extension/unicode.h"
#include "figure_names.h"

namespace kelvra::planner {
namespace {

// The English bounds that may stand before the count: more than 10 sales, under 3 sales.
constexpr std::u32string_view BOUNDS[] = {
    U"more than", U"less than",    U"fewer than",   U"greater than", U"higher than", U"lower than",
    U"at least",  U"at most",      U"over",         U"under",        U"below",       U"above",
    U"exceeding", U"no more than", U"no less than", U"not more than"};

constexpr FigureWord COUNTED_SALES{
    .word = U"sales", .label = figure_labels::UNITS, .note = SALES_COUNTED};

constexpr FigureWord SALES_COUNTED_IN_PIECES{
    .word = U"sales", .label = figure_labels::UNITS, .note = SALES_IN_PIECES};

// The bounds that may stand after the figure before a count in pieces: sales超过500件, sales >= 10.
constexpr std::u32string_view BOUNDS_AFTER_SALES[] = {
    U"超过", U"大于", U"多于", U"高于", U"不到", U"不足", U"低于",
    U"少于", U"小于", U"达到", U"至少", U"过",   U"破",   U">=",
    U"<=",   U">",    U"<",    U"≥",    U"≤",    U"＞",   U"＜"};
// A count in pieces: 500 units, 20 pcs, 500件, 30个.
constexpr std::u32string_view PIECES[] = {U"units", U"unit",  U"pcs",  U"pc", U"pieces",
                                          U"piece", U"items", U"item", U"件", U"个"};

constexpr bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool is_latin(char32_t c) { return (c >= U'a' && c <= U'z') || is_digit(c); }

// Whether a bound and a count stand right before `at`, a blank apart: "over 10 ", "over 1,000 ",
// "over 1k ". A count has no currency before it: "over $1000 sales" is an amount.
bool counted_before(TextView question, std::size_t at) {
  std::size_t end = skip_blanks_back(question, at);
  if (end == at) return false;
  std::size_t digits = end;
  if (digits > 0 && question[digits - 1] == U'k') --digits;
  std::size_t start = digits;
  while (start > 0 && (is_digit(question[start - 1]) || question[start - 1] == U',')) --start;
  if (start == digits || !is_digit(question[start]) || !is_digit(question[digits - 1]) ||
      (start > 0 && !py::is_space(question[start - 1])))
    return false;
  const TextView before = question.substr(0, skip_blanks_back(question, start));
  return std::ranges::any_of(BOUNDS, [&](std::u32string_view bound) {
    return before.ends_with(bound) &&
           (before.size() == bound.size() || !is_latin(before[before.size() - bound.size() - 1]));
  });
}

// Whether a bound, a number and a count in pieces stand right after `at`, blanks apart: " over 500
// units", "超过500件", " > 20 pcs". Money after the number (over 500 dollars, 超过500元) is an
// amount.
bool pieces_after(TextView question, std::size_t at) {
  std::size_t next = skip_blanks(question, at);
  const auto longest = [&](auto& words) {
    std::size_t found = 0;
    for (const std::u32string_view word : words) {
      if (word.size() > found && starts_at(question, next, word) &&
          (!is_latin(word.back()) || next + word.size() == question.size() ||
           !is_latin(question[next + word.size()])))
        found = word.size();
    }
    return found;
  };
  std::size_t bound = longest(BOUNDS);
  if (bound == 0) bound = longest(BOUNDS_AFTER_SALES);
  if (bound == 0) return false;
  next = skip_blanks(question, next + bound);
  const std::size_t digits = next;
  while (next < question.size() && (is_digit(question[next]) || question[next] == U',' ||
                                    (next > digits && question[next] == U'.')))
    ++next;
  if (next == digits || !is_digit(question[digits])) return false;
  if (next < question.size() && question[next] == U'k') ++next;
  next = skip_blanks(question, next);
  return longest(PIECES) > 0;
}

// How far past "sales" a bound in pieces may stand, words that name the rows apart: "sales of
// each country over 1k units", "sales by sku under 20 pcs".
constexpr std::size_t ROWS_BETWEEN = 40;
constexpr std::u32string_view STOPS = U"?!。？！";

// Whether a bound counted in pieces closes the clause of the "sales" that ends at `at`, past
// words of its own only: a figure named in between (sales and units over 100 units), or the end of
// a sentence, leaves the bound to what stands nearer.
bool pieces_later(TextView question, std::size_t at, const std::vector<FigureHit>& hits) {
  const std::size_t last = std::min(question.size(), at + ROWS_BETWEEN);
  for (std::size_t next = at + 1; next < last; ++next) {
    if (STOPS.find(question[next]) != STOPS.npos) return false;
    if (std::ranges::any_of(hits, [&](const FigureHit& other) {
          return other.span.start >= at && other.span.start <= next;
        }))
      return false;
    if (py::is_space(question[next]) && pieces_after(question, next)) return true;
  }
  return false;
}

}  // namespace

std::vector<FigureHit> units_where_sales_counted(std::vector<FigureHit> hits, TextView question) {
  const std::vector<FigureHit> read = hits;
  for (FigureHit& hit : hits) {
    if (hit.figure->word == COUNTED_SALES.word && hit.figure->label == figure_labels::AMOUNT &&
        counted_before(question, hit.span.start))
      hit.figure = &COUNTED_SALES;
    else if (hit.figure->word == COUNTED_SALES.word && hit.figure->label == figure_labels::AMOUNT &&
             (pieces_after(question, hit.span.end) || pieces_later(question, hit.span.end, read)))
      hit.figure = &SALES_COUNTED_IN_PIECES;
  }
  return hits;
}

}  // namespace kelvra::planner
