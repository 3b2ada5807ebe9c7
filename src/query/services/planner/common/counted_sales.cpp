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

}  // namespace

std::vector<FigureHit> units_where_sales_counted(std::vector<FigureHit> hits, TextView question) {
  for (FigureHit& hit : hits) {
    if (hit.figure->word == COUNTED_SALES.word && hit.figure->label == figure_labels::AMOUNT &&
        counted_before(question, hit.span.start))
      hit.figure = &COUNTED_SALES;
  }
  return hits;
}

}  // namespace kelvra::planner
