#include "priced_ranks.h"

#include <algorithm>
#include <array>

#include "figure_names.h"

namespace kelvra::planner {
namespace {

// The currencies that amounts are shown in, by the names staff write: Chinese names anywhere,
// codes and English names as words of their own.
constexpr std::u32string_view CURRENCY_NAMES[] = {U"美元", U"美金",     U"美刀",  U"刀乐", U"日元",
                                                  U"日币", U"日圆",     U"欧元",  U"英镑", U"加元",
                                                  U"加币", U"加拿大元", U"人民币"};
constexpr std::u32string_view CURRENCY_CODES[] = {U"usd",     U"jpy", U"eur",  U"gbp",
                                                  U"cad",     U"cny", U"rmb",  U"dollar",
                                                  U"dollars", U"yen", U"euro", U"euros"};

constexpr bool is_latin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'); }

bool word_occurs(std::u32string_view word, TextView question) {
  for (auto at = question.find(word); at != TextView::npos; at = question.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !is_latin(question[at - 1])) &&
        (end == question.size() || !is_latin(question[end]))) {
      return true;
    }
  }
  return false;
}

// 卖得最多 and its siblings, read on the amount sold.
constexpr auto PRICED_WORDS = [] {
  std::array<FigureWord, std::size(figure_names::BEST_SELLING_NAMES)> words{};
  std::size_t at = 0;
  for (const std::u32string_view name : figure_names::BEST_SELLING_NAMES) {
    words[at++] = {.word = name, .label = figure_labels::AMOUNT, .note = RANKED_BY_AMOUNT_PRICED};
  }
  return words;
}();

}  // namespace

bool names_a_currency(TextView question) {
  return std::ranges::any_of(
             CURRENCY_NAMES,
             [&](std::u32string_view name) { return question.find(name) != TextView::npos; }) ||
         std::ranges::any_of(CURRENCY_CODES,
                             [&](std::u32string_view code) { return word_occurs(code, question); });
}

std::vector<FigureHit> amounts_where_priced(std::vector<FigureHit> hits, TextView question) {
  const auto ranked_by_units = [](const FigureHit& hit) {
    return hit.figure->note == figure_names::RANKED_BY_UNITS;
  };
  // 按销量 beside the rank names the units sold in so many words, which a currency changes not.
  const auto names_units = [&](const FigureHit& hit) {
    return hit.figure->label == figure_labels::UNITS && hit.figure->second_label.empty() &&
           hit.figure->note.empty();
  };
  if (std::ranges::none_of(hits, ranked_by_units) || std::ranges::any_of(hits, names_units) ||
      !names_a_currency(question))
    return hits;
  for (FigureHit& hit : hits) {
    const auto word = std::ranges::find(PRICED_WORDS, hit.figure->word, &FigureWord::word);
    if (ranked_by_units(hit) && word != PRICED_WORDS.end()) hit.figure = &*word;
  }
  return hits;
}

}  // namespace kelvra::planner
