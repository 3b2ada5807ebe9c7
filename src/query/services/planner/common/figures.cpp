#include "figures.h"

#include <algorithm>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

constexpr std::u32string_view AMOUNT = U"销售额", UNITS = U"销量";
constexpr std::u32string_view SELLABLE = U"可售库存", INBOUND = U"在途库存";
constexpr const char *SALES = "sales", *INVENTORY = "inventory", *FINANCE = "finance";

// 卖得最好 ranks by one figure; the answer says which, and how to ask for the other.
constexpr std::u32string_view RANKED_BY_UNITS = U"按销量排名；如需按销售额排名，请在问题中写明。";
constexpr std::u32string_view STOCK_AS_SELLABLE =
    U"按可售库存查询；如需在途、预留等其他库存口径，请在问题中写明。";

constexpr FigureWord FIGURE_WORDS[] = {
    // The amount sold.
    {U"营业额", AMOUNT, {}, SALES, {}},
    {U"营收", AMOUNT, {}, SALES, {}},
    {U"销售金额", AMOUNT, {}, SALES, {}},
    {U"销售收入", AMOUNT, {}, SALES, {}},
    {U"成交额", AMOUNT, {}, SALES, {}},
    {U"成交金额", AMOUNT, {}, SALES, {}},
    {U"gmv", AMOUNT, {}, SALES, {}},
    {U"revenue", AMOUNT, {}, SALES, {}},
    {U"sales", AMOUNT, {}, SALES, {}},
    {U"sales amount", AMOUNT, {}, SALES, {}},
    {U"turnover", AMOUNT, {}, SALES, {}},
    {U"卖了多少钱", AMOUNT, {}, SALES, {}},
    {U"卖多少钱", AMOUNT, {}, SALES, {}},
    {U"卖了几多钱", AMOUNT, {}, SALES, {}},
    {U"卖了多少金额", AMOUNT, {}, SALES, {}},
    {U"卖出多少钱", AMOUNT, {}, SALES, {}},
    // The units sold.
    {U"销量", UNITS, {}, SALES, {}},
    {U"销售数量", UNITS, {}, SALES, {}},
    {U"销售件数", UNITS, {}, SALES, {}},
    {U"售出数量", UNITS, {}, SALES, {}},
    {U"出货量", UNITS, {}, SALES, {}},
    {U"件数", UNITS, {}, SALES, {}},
    {U"units", UNITS, {}, SALES, {}},
    {U"units sold", UNITS, {}, SALES, {}},
    {U"unit sales", UNITS, {}, SALES, {}},
    {U"卖了多少件", UNITS, {}, SALES, {}},
    {U"卖了几件", UNITS, {}, SALES, {}},
    {U"卖多少件", UNITS, {}, SALES, {}},
    {U"卖几件", UNITS, {}, SALES, {}},
    {U"卖出多少件", UNITS, {}, SALES, {}},
    {U"卖出几件", UNITS, {}, SALES, {}},
    {U"卖了多少个", UNITS, {}, SALES, {}},
    {U"卖出多少个", UNITS, {}, SALES, {}},
    // How sales went: both figures answer it.
    {U"卖得咋样", AMOUNT, UNITS, SALES, {}},
    {U"卖的咋样", AMOUNT, UNITS, SALES, {}},
    {U"卖得怎么样", AMOUNT, UNITS, SALES, {}},
    {U"卖的怎么样", AMOUNT, UNITS, SALES, {}},
    {U"卖得如何", AMOUNT, UNITS, SALES, {}},
    {U"卖的如何", AMOUNT, UNITS, SALES, {}},
    {U"卖了多少", AMOUNT, UNITS, SALES, {}},
    {U"卖出多少", AMOUNT, UNITS, SALES, {}},
    {U"销售情况", AMOUNT, UNITS, SALES, {}},
    {U"销售表现", AMOUNT, UNITS, SALES, {}},
    // Which sells best: a rank needs one figure.
    {U"卖得最好", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的最好", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得最多", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的最多", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得最少", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的最少", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得最差", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的最差", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得好", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的好", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得多", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的多", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得少", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖的少", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖得差", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖最多", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"卖最好", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"最好卖", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"最畅销", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"畅销", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"best selling", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"best seller", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"top selling", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"most sold", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"sold the most", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"sold most", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"sold the least", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"sold least", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"sells best", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"sold best", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"lowest selling", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"worst selling", UNITS, {}, SALES, RANKED_BY_UNITS},
    {U"least sold", UNITS, {}, SALES, RANKED_BY_UNITS},
    // Stock.
    {U"可售数量", SELLABLE, {}, INVENTORY, {}},
    {U"可售库存量", SELLABLE, {}, INVENTORY, {}},
    {U"可售的数量", SELLABLE, {}, INVENTORY, {}},
    {U"可卖数量", SELLABLE, {}, INVENTORY, {}},
    {U"可卖库存", SELLABLE, {}, INVENTORY, {}},
    {U"可用库存", SELLABLE, {}, INVENTORY, {}},
    {U"sellable", SELLABLE, {}, INVENTORY, {}},
    {U"fulfillable", SELLABLE, {}, INVENTORY, {}},
    {U"fulfillable units", SELLABLE, {}, INVENTORY, {}},
    {U"sellable units", SELLABLE, {}, INVENTORY, {}},
    {U"available stock", SELLABLE, {}, INVENTORY, {}},
    {U"available inventory", SELLABLE, {}, INVENTORY, {}},
    {U"inbound units", INBOUND, {}, INVENTORY, {}},
    {U"in transit", INBOUND, {}, INVENTORY, {}},
    {U"在途", INBOUND, {}, INVENTORY, {}},
    {U"在途的货", INBOUND, {}, INVENTORY, {}},
    {U"在途数量", INBOUND, {}, INVENTORY, {}},
    {U"在途的数量", INBOUND, {}, INVENTORY, {}},
    {U"在途库存量", INBOUND, {}, INVENTORY, {}},
    {U"在路上的货", INBOUND, {}, INVENTORY, {}},
    {U"inbound", INBOUND, {}, INVENTORY, {}},
    {U"inbound inventory", INBOUND, {}, INVENTORY, {}},
    {U"inbound stock", INBOUND, {}, INVENTORY, {}},
    {U"库存", SELLABLE, {}, INVENTORY, STOCK_AS_SELLABLE},
    {U"存货", SELLABLE, {}, INVENTORY, STOCK_AS_SELLABLE},
    {U"库存量", SELLABLE, {}, INVENTORY, STOCK_AS_SELLABLE},
    {U"库存数", SELLABLE, {}, INVENTORY, STOCK_AS_SELLABLE},
    {U"stock", SELLABLE, {}, INVENTORY, STOCK_AS_SELLABLE},
    {U"inventory", SELLABLE, {}, INVENTORY, STOCK_AS_SELLABLE},
    // Figures that a domain word names by itself; an account may well have none of them.
    {U"库龄", U"库龄", {}, INVENTORY, {}},
    {U"周转", U"周转", {}, INVENTORY, {}},
    {U"毛利", U"毛利", {}, FINANCE, {}},
    {U"利润", U"利润", {}, FINANCE, {}},
    {U"成本", U"成本", {}, FINANCE, {}},
};

bool is_word_character(char32_t c) { return py::is_ascii_lower(c) || py::is_ascii_digit(c); }

// 库存 alone is a stock level, but 库存周转, 库存货值 and 库存天数 are figures of their own, and
// 冗余库存 or 可售库存 another stock: a bare stock word stands only where no such word goes on or
// comes before it.
constexpr std::u32string_view FIGURE_GOES_ON = U"周货质天金成价额率龄结占比深健值";
constexpr std::u32string_view STOCK_QUALIFIED_BY = U"余售途留库货";

bool is_bare_stock(const FigureWord& figure) { return figure.note == STOCK_AS_SELLABLE; }

// A blank between two English words may be written as a hyphen: best-selling, units-sold.
bool spelled_at(TextView word, TextView question, std::size_t at) {
  if (question.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char32_t c = question[at + i];
    if (c != word[i] && !(word[i] == U' ' && (c == U'-' || c == U'_'))) return false;
  }
  return true;
}

bool stands_at(const FigureWord& figure, TextView question, std::size_t at) {
  const TextView word = figure.word;
  if (!spelled_at(word, question, at)) return false;
  const std::size_t end = at + word.size();
  if (is_bare_stock(figure) &&
      ((end < question.size() && FIGURE_GOES_ON.find(question[end]) != TextView::npos) ||
       (at > 0 && STOCK_QUALIFIED_BY.find(question[at - 1]) != TextView::npos))) {
    return false;
  }
  if (!is_word_character(word.front())) return true;
  return (at == 0 || !is_word_character(question[at - 1])) &&
         (end == question.size() || !is_word_character(question[end]));
}

}  // namespace

std::span<const FigureWord> all_figure_words() { return FIGURE_WORDS; }

std::vector<FigureHit> figure_words(TextView question) {
  std::vector<FigureHit> hits;
  std::size_t at = 0;
  while (at < question.size()) {
    const FigureWord* longest = nullptr;
    for (const FigureWord& figure : FIGURE_WORDS) {
      if ((!longest || figure.word.size() > longest->word.size()) &&
          stands_at(figure, question, at)) {
        longest = &figure;
      }
    }
    if (!longest) {
      ++at;
      continue;
    }
    hits.push_back({{at, at + longest->word.size()}, longest});
    at += longest->word.size();
  }
  return hits;
}

}  // namespace kelvra::planner
