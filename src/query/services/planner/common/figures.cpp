#include "figures.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "bracketed_figures.h"
#include "counted_money.h"
#include "counted_pieces.h"
#include "counted_ranks.h"
#include "counted_sales.h"
#include "english_gaps.h"
#include "extension/unicode.h"
#include "figure_names.h"
#include "figure_stands.h"
#include "priced_ranks.h"
#include "selling_verbs.h"
#include "verbless_counts.h"
#include "whether_compared.h"
#include "whole_shares.h"

namespace kelvra::planner {

using namespace figure_names;

constexpr std::u32string_view STOCK_OUT_WORDS[] = {U"断货",   U"缺货",   U"断过货",
                                                   U"缺过货", U"断了货", U"out of stock"};

bool names_a_stock_out(TextView question) {
  return std::ranges::any_of(STOCK_OUT_WORDS, [&](std::u32string_view word) {
    return question.find(word) != TextView::npos;
  });
}

std::span<const FigureWord> all_figure_words() { return FIGURE_WORDS; }

namespace {

// The figure words that start with `c`, in their order: a position that none starts at is passed
// over without trying each word, which keeps a long question's reading quick.
std::span<const FigureWord* const> words_starting_with(char32_t c) {
  static const std::vector<const FigureWord*> by_first = [] {
    std::vector<const FigureWord*> words;
    for (const FigureWord& figure : FIGURE_WORDS) words.push_back(&figure);
    std::ranges::stable_sort(words, {}, [](const FigureWord* figure) { return figure->word[0]; });
    return words;
  }();
  const auto [first, last] = std::ranges::equal_range(
      by_first, c, {}, [](const FigureWord* figure) { return figure->word[0]; });
  return {first, last};
}
// A word is spelled from its first character on: a blank there, which a hyphen may stand for,
// would start it at a character other than its own.
static_assert(std::ranges::none_of(FIGURE_WORDS, [](const FigureWord& figure) {
  return figure.word.empty() || figure.word[0] == U' ';
}));

// 出单最多 read on the orders placed, where the dataset counts them.
constexpr auto ORDERS_PLACED_WORDS = [] {
  std::array<FigureWord, std::size(ORDERS_PLACED_NAMES)> words{};
  std::size_t at = 0;
  for (const std::u32string_view name : ORDERS_PLACED_NAMES) {
    words[at++] = {.word = name, .label = ORDERS, .second_label = ORDERS_TOO};
  }
  return words;
}();

}  // namespace

std::vector<FigureHit> orders_where_counted(std::vector<FigureHit> hits,
                                            std::span<const Text> metric_labels) {
  const bool counted = std::ranges::any_of(metric_labels, [](const Text& label) {
    return label == ORDERS || label == ORDERS_TOO || holds_figure_named(label, ORDERS) ||
           holds_figure_named(label, ORDERS_TOO);
  });
  if (!counted) return hits;
  for (FigureHit& hit : hits) {
    const auto word = std::ranges::find(ORDERS_PLACED_WORDS, hit.figure->word, &FigureWord::word);
    if (word != ORDERS_PLACED_WORDS.end() && hit.figure->note == ORDERS_AS_UNITS)
      hit.figure = &*word;
  }
  return hits;
}

std::vector<FigureHit> without_lone_ranks(std::vector<FigureHit> hits) {
  std::erase_if(hits, [](const FigureHit& hit) { return hit.figure->alone; });
  return hits;
}

namespace {

// Whether the question names a figure of the tables by its label (销量, 可售库存, acos) or by a
// name that no word above stands for (点击率, conversion rate).
bool names_a_label(TextView question) {
  return std::ranges::any_of(
             FIGURES,
             [&](const FigureNames& figure) {
               return term_occurs(figure.label, question) ||
                      (!figure.second_label.empty() && term_occurs(figure.second_label, question));
             }) ||
         names_a_figure_by_another_name(question);
}

// Words for a quantity that no figure word names: the orders (订单, 出单), the goods or the stock
// (货, 补货, 仓), or another business's (流量, 点击). A change or a share beside one is of that
// quantity, never of the amount sold: 上周vs本周 订单.
constexpr std::u32string_view QUANTITY_WORDS[] = {
    U"订单", U"出单", U"单量", U"单数", U"成交", U"货",   U"仓",   U"入库",
    U"在库", U"断货", U"缺货", U"fba",  U"流量", U"访客", U"点击", U"曝光",
    U"浏览", U"退款", U"退货", U"费用", U"广告", U"花费"};

bool names_a_quantity(TextView question) {
  return std::ranges::any_of(QUANTITY_WORDS, [&](std::u32string_view word) {
    return question.find(word) != TextView::npos;
  });
}

// A change that counts members (本月比上月多了几个SKU, 少了多少个ASIN) is of how many there are,
// never of the amount sold. 多了几个点 and 多了几个美金 count a share or money, and 最多的几个SKU
// or 前几个 names some members rather than counting them.
constexpr std::u32string_view MEMBER_COUNTS[] = {U"几个", U"多少个"};
constexpr std::u32string_view COUNT_COMPARED = U"了多少出加减";
constexpr std::u32string_view NO_MEMBERS_AFTER = U"点百美刀米钱块元万千wk";

bool counts_members(TextView question) {
  return std::ranges::any_of(MEMBER_COUNTS, [&](std::u32string_view word) {
    for (std::size_t at = question.find(word); at != TextView::npos;
         at = question.find(word, at + 1)) {
      if (at == 0 || COUNT_COMPARED.find(question[at - 1]) == TextView::npos) continue;
      std::size_t next = at + word.size();
      while (next < question.size() && py::is_space(question[next])) ++next;
      if (next == question.size() || NO_MEMBERS_AFTER.find(question[next]) == TextView::npos)
        return true;
    }
    return false;
  });
}

}  // namespace

Spans figure_cues(TextView question) {
  Spans cues;
  for (std::size_t at = 0; at < question.size();) {
    std::size_t end = at;
    for (const FigureWord* figure : words_starting_with(question[at])) {
      if (!figure->cue) continue;
      if (const auto stands = stands_at(*figure, question, at)) end = std::max(end, *stands);
    }
    if (end == at) {
      ++at;
      continue;
    }
    cues.push_back({at, end});
    at = end;
  }
  return cues;
}

std::vector<FigureHit> figure_words(TextView question) {
  std::vector<FigureHit> hits;
  std::size_t at = 0;
  while (at < question.size()) {
    std::optional<FigureHit> hit = selling_verb_at(question, at);
    if (!hit && !hits.empty()) hit = count_beside_sale_at(question, at, hits.back());
    if (!hit) hit = counted_rank_at(question, at);
    if (!hit) hit = money_asked_at(question, at);
    if (!hit) hit = pieces_and_money_at(question, at);
    if (!hit) hit = pieces_after_a_sale_at(question, at, hits);
    if (!hit) hit = money_gap_at(question, at);
    if (!hit) hit = english_sold_gap_at(question, at);
    for (const FigureWord* figure : words_starting_with(question[at])) {
      if (hit && figure->word.size() <= hit->span.end - at) continue;
      if (const auto end = stands_at(*figure, question, at); end && (!hit || *end > hit->span.end))
        hit = FigureHit{{at, *end}, figure};
    }
    if (!hit) {
      ++at;
      continue;
    }
    hits.push_back(*hit);
    at = hit->span.end;
  }
  hits = amounts_where_priced(std::move(hits), question);
  hits = units_where_sales_counted(std::move(hits), question);
  hits = money_beside_units(std::move(hits), question);
  hits = amount_words_alone(std::move(hits), question);
  hits = shares_of_wholes(std::move(hits), question);
  hits = sold_as_named(std::move(hits), question);
  hits = figures_in_brackets(std::move(hits), question);
  // 销量超过100，低于500元: the money of the second bound is the amount sold.
  hits = amount_where_money_bounds_units(std::move(hits), question);
  // 销量不到1000块: money right after the units sold is the amount sold.
  hits = amount_where_money_bounds_a_count(std::move(hits), question);
  // 每天都超过10件: pieces with no figure are the units sold, unless a stock or an order is named.
  if (hits.empty() && !names_a_quantity(question)) {
    hits = amount_where_money_bounds_units(units_where_pieces_bounded(question), question);
  }
  // 上千单的SKU: orders with no figure are the orders.
  if (hits.empty() && !names_a_quantity(question)) hits = orders_where_bounded(question);
  // 超过5000元的ASIN: money with no figure is the amount sold.
  if (hits.empty() && !names_a_quantity(question)) hits = amount_where_money_bounded(question);
  // 卖超过50的ASIN: a bare number after the verb of selling counts the units sold.
  if (hits.empty() && !names_a_quantity(question)) hits = units_where_sold_bounded(question);
  // 九部比二部高吗, 这个月没上个月好吗: a yes or no of two sides that names no figure.
  if (hits.empty() && !names_a_quantity(question)) {
    if (const std::optional<FigureHit> compared = whether_compared(question))
      hits.push_back(*compared);
  }
  hits = whether_not_as_good(std::move(hits), question);
  const bool named_otherwise =
      std::ranges::any_of(hits, [](const FigureHit& hit) { return !hit.figure->alone; });
  if (named_otherwise || (!hits.empty() && names_a_label(question)))
    return without_lone_ranks(std::move(hits));
  // Of several ranks with no figure (热卖的SKU前3, 最差的和最好的), the first chooses it; a word
  // that only implies the figure (环比涨得最多的爆款) chooses none beside a rank.
  const auto chooser =
      std::ranges::find_if(hits, [](const FigureHit& hit) { return !hit.figure->cue; });
  if (chooser != hits.end()) std::rotate(hits.begin(), chooser, chooser + 1);
  // 这个月比上个月涨了多少: the word of the change, not the 比 before it, is the one the answer
  // names.
  const auto word = std::ranges::find_if(
      hits, [](const FigureHit& hit) { return !hit.figure->cue || hit.figure->word != U"比"; });
  if (chooser == hits.end() && word != hits.end()) std::rotate(hits.begin(), word, word + 1);
  hits.resize(std::min<std::size_t>(hits.size(), 1));
  if (!hits.empty() && hits.front().figure->cue &&
      (names_a_quantity(question) || counts_members(question)))
    hits.clear();
  return hits;
}

}  // namespace kelvra::planner
