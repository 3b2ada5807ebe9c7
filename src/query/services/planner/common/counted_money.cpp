#include "counted_money.h"

#include <algorithm>

#include "extension/unicode.h"
#include "figure_labels.h"
#include "figure_names.h"

namespace kelvra::planner {
namespace {

constexpr FigureWord MONEY_GAP{U"差多少钱", figure_labels::AMOUNT, {}, GAP_IN_MONEY};
// Beside a price (均价差几块), the gap is one of the price that each row's amount and units give,
// which the price's own note tells how to take: no gap of the amount sold.
constexpr FigureWord PRICE_GAP{U"差多少钱", figure_labels::AMOUNT};

// What is apart, more or less: 差, 相差了, 多卖了, 少出. 多 and 少 right after 最 or 至
// (最少多少钱, 至少多少钱) are an end or a bound, not a gap; 贵多少钱 and 便宜几块 are prices,
// which no figure of sales is.
constexpr std::u32string_view GAP_STEMS[] = {
    U"相差了", U"相差",   U"差了",   U"差",   U"多卖了", U"少卖了", U"多卖",
    U"少卖",   U"多出了", U"少出了", U"多出", U"少出",   U"多了",   U"少了",
    U"高了",   U"低了",   U"多",     U"少",   U"高",     U"低",
};
constexpr std::u32string_view NO_GAP_AFTER = U"最至";
constexpr std::u32string_view HOW_MANY[] = {U"多少", U"几"};
// The money counted: 钱 and 块 of any currency, or one by name.
constexpr std::u32string_view MONEY[] = {
    U"块钱", U"钱",   U"块",   U"元",   U"美元", U"美金", U"美刀", U"刀乐",
    U"刀",   U"日元", U"日币", U"欧元", U"英镑", U"加元", U"加币", U"人民币",
};
// The money named before the gap (九部和二部钱差多少, 金额差了多少): 价钱, 赚的钱, 本钱, 花的钱 are
// a price, a profit or a cost, which no figure of sales is.
constexpr std::u32string_view MONEY_FIRST[] = {U"金额", U"钱"};
constexpr std::u32string_view NOT_SALES_MONEY_AFTER = U"价赚挣本值花费";
constexpr std::u32string_view NOT_SALES_MONEY_BEFORE_OF = U"赚挣花";  // 赚的钱, not 日本的钱
// A place whose name ends in one of those: 日本钱差多少 and 日本金额差多少 are Japan's money.
constexpr std::u32string_view PLACES_ENDING_SO[] = {U"日本"};
constexpr std::u32string_view GAP_AFTER_MONEY[] = {U"相差了", U"相差", U"差了", U"差",
                                                   U"多了",   U"少了", U"多",   U"少"};
// What goes on after 钱 or 块 makes another thing of it: 钱包, 块头.
constexpr std::u32string_view MONEY_GOES_ON = U"包夹头";

constexpr FigureWord MONEY_ASKED{U"多少钱", figure_labels::AMOUNT, {}, MONEY_BESIDE_UNITS};

// Money asked by itself: 多少钱, 几块钱, 多少美元, 金额, 收入, how much money, by how much $.
// Beside a count of the units sold it is the money that selling brought in.
constexpr std::u32string_view MONEY_ASKED_WORDS[] = {
    U"多少钱",     U"几块钱", U"多少块",   U"多少美元", U"多少美金",
    U"多少美刀",   U"多少刀", U"多少日元", U"多少欧元", U"多少加元",
    U"多少人民币", U"金额",   U"收入",     U"money",    U"$",
};
// The stock words that money after them asks the value of, which no count of sales is:
// 可售库存差多少钱, 在途的货值多少钱.
constexpr std::u32string_view STOCK_BEFORE[] = {U"库存", U"存货", U"在途", U"可售", U"预留", U"货"};
// What may stand between the stock and its money: 库存的金额, 库存 差多少钱, 在途库存值多少钱.
constexpr std::u32string_view STOCK_MONEY_BETWEEN = U"的 差相多少高低了值价";
constexpr std::size_t MOST_BETWEEN = 4;

// The longest of `words` at `at`, or none.
template <std::size_t N>
std::optional<std::size_t> longest_at(const std::u32string_view (&words)[N], TextView text,
                                      std::size_t at) {
  std::optional<std::size_t> found;
  for (const std::u32string_view word : words) {
    if ((!found || word.size() > *found) && starts_at(text, at, word)) found = word.size();
  }
  return found;
}

bool after_stock(TextView question, std::size_t at) {
  for (std::size_t skipped = 0; skipped <= MOST_BETWEEN && at > 0; ++skipped) {
    const TextView head = question.substr(0, at);
    if (std::ranges::any_of(STOCK_BEFORE,
                            [&](std::u32string_view word) { return head.ends_with(word); }))
      return true;
    if (STOCK_MONEY_BETWEEN.find(question[at - 1]) == TextView::npos) return false;
    --at;
  }
  return false;
}

// Whether the hit counts the units sold: 卖得最多, 销量, 卖了多少件.
bool counts_units(const FigureHit& hit) {
  return hit.figure->label == figure_labels::UNITS && hit.figure->second_label.empty();
}

bool reads_a_price(const FigureHit& hit) {
  return std::ranges::find(figure_names::PRICE_NAMES, hit.figure->word) !=
         std::end(figure_names::PRICE_NAMES);
}

bool reads_an_amount(const FigureHit& hit) {
  return hit.figure->label == figure_labels::AMOUNT ||
         hit.figure->second_label == figure_labels::AMOUNT;
}

// 钱差多少, 金额差了多少: the money named first, then the gap.
std::optional<FigureHit> money_first_gap_at(TextView question, std::size_t at) {
  const auto money = longest_at(MONEY_FIRST, question, at);
  if (!money) return std::nullopt;
  const bool of = at > 0 && question[at - 1] == U'的';
  const std::size_t before = of ? at - 1 : at;
  const std::u32string_view not_sales = of ? NOT_SALES_MONEY_BEFORE_OF : NOT_SALES_MONEY_AFTER;
  const TextView head = question.substr(0, before);
  if (before > 0 && not_sales.find(question[before - 1]) != TextView::npos &&
      std::ranges::none_of(PLACES_ENDING_SO,
                           [&](std::u32string_view place) { return head.ends_with(place); }))
    return std::nullopt;
  if (after_stock(question, at)) return std::nullopt;
  std::size_t end = skip_blanks(question, at + *money);
  const auto gap = longest_at(GAP_AFTER_MONEY, question, end);
  if (!gap) return std::nullopt;
  end += *gap;
  const auto how_many = longest_at(HOW_MANY, question, end);
  if (!how_many) return std::nullopt;
  return FigureHit{{at, end + *how_many}, &MONEY_GAP};
}

// 金额 or 钱 by itself (金额最高的SKU, 按钱排, 九部的金额): the amount sold, told where no word
// has read it yet. Only after a word that closes before it: 退款金额, 订单金额, 赚的金额, 订单的钱,
// 价钱 and 本钱 are other sums, which their own readers take or ask about.
struct AmountWord {
  FigureWord told;
  FigureWord again;  // where another word has read the amount already
};
constexpr AmountWord AMOUNT_WORDS[] = {
    {{U"金额", figure_labels::AMOUNT, {}, AMOUNT_WORD_READ}, {U"金额", figure_labels::AMOUNT}},
    {{U"钱", figure_labels::AMOUNT, {}, AMOUNT_WORD_READ}, {U"钱", figure_labels::AMOUNT}},
};
constexpr std::u32string_view AMOUNT_WORD_AFTER =
    U"按以看的和与跟及或、，,。；;：:（(部门站点区国家道铺店品类月周天年日号总各前后内里上下中";
constexpr std::u32string_view NOT_SALES_BEFORE_OF = U"赚挣花款费本价税";
// The order's amount is asked about as 订单金额 is, whether 的 or 总 stands between or not.
constexpr std::u32string_view NOT_SALES_WORDS_BEFORE_OF[] = {U"订单"};
constexpr std::u32string_view OF_OR_TOTAL = U"的总";

bool closes_before_amount(TextView question, std::size_t at) {
  if (at == 0) return true;
  const TextView head = question.substr(0, at);
  const auto after_place = [&](TextView words) {  // 日本金额, 日本的钱: Japan's money
    return std::ranges::any_of(PLACES_ENDING_SO,
                               [&](std::u32string_view place) { return words.ends_with(place); });
  };
  const char32_t before = head.back();
  if (py::is_space(before) || py::is_ascii_letter(before) || (before >= U'0' && before <= U'9') ||
      after_place(head))
    return true;
  if (AMOUNT_WORD_AFTER.find(before) == TextView::npos) return false;
  // 赚的钱, 订单总金额, 订单的总金额: the words before 的 or 总 name the sum.
  TextView named = head;
  for (int skipped = 0;
       skipped < 2 && !named.empty() && OF_OR_TOTAL.find(named.back()) != TextView::npos; ++skipped)
    named.remove_suffix(1);
  if (named.size() == head.size() || named.empty() || after_place(named)) return true;
  return NOT_SALES_BEFORE_OF.find(named.back()) == TextView::npos &&
         std::ranges::none_of(NOT_SALES_WORDS_BEFORE_OF,
                              [&](std::u32string_view word) { return named.ends_with(word); });
}

}  // namespace

bool names_a_sum(TextView label) {
  const auto holds = [&](std::u32string_view word) { return label.find(word) != TextView::npos; };
  // A rate, a share or a count is no sum, whatever money it is of: 毛利率, 市场份额, 退款单数.
  constexpr std::u32string_view NO_SUMS[] = {U"率", U"占比", U"份额", U"比例", U"%"};
  constexpr std::u32string_view COUNT_ENDS = U"数量次";
  if (label.empty() || std::ranges::any_of(NO_SUMS, holds) ||
      COUNT_ENDS.find(label.back()) != TextView::npos)
    return false;
  // Labels are normalised, so a word of English stands in lower case.
  constexpr std::u32string_view SUM_WORDS[] = {
      U"额",     U"金",    U"费",   U"利",      U"成本", U"收入",   U"营收",  U"货值",
      U"支出",   U"税",    U"退款", U"回款",    U"货款", U"付款",   U"收款",  U"gmv",
      U"amount", U"spend", U"cost", U"revenue", U"fee",  U"profit", U"refund"};
  return std::ranges::any_of(SUM_WORDS, holds);
}

std::vector<FigureHit> amount_words_alone(std::vector<FigureHit> hits, TextView question) {
  // A rank that names no figure (前五, 最差) is dropped beside 金额, which then tells the reading.
  const auto names_an_amount = [](const FigureHit& hit) {
    return reads_an_amount(hit) && !hit.figure->alone;
  };
  const bool amount_read = std::ranges::any_of(hits, names_an_amount);
  return with_hits_between(
      std::move(hits), question,
      [&](std::size_t at, const std::vector<FigureHit>& read) -> std::optional<FigureHit> {
        const auto word = std::ranges::find_if(AMOUNT_WORDS, [&](const AmountWord& word) {
          return starts_at(question, at, word.told.word);
        });
        if (word == std::end(AMOUNT_WORDS) || !closes_before_amount(question, at) ||
            after_stock(question, at))
          return std::nullopt;
        const std::size_t end = at + word->told.word.size();
        if (end < question.size() && MONEY_GOES_ON.find(question[end]) != TextView::npos)
          return std::nullopt;  // 钱包
        const bool again = amount_read || std::ranges::any_of(read, names_an_amount);
        return FigureHit{{at, end}, again ? &word->again : &word->told};
      });
}

std::optional<FigureHit> money_gap_at(TextView question, std::size_t at) {
  if (const auto first = money_first_gap_at(question, at)) return first;
  if (at > 0 && NO_GAP_AFTER.find(question[at - 1]) != TextView::npos) return std::nullopt;
  if (after_stock(question, at)) return std::nullopt;
  const auto stem = longest_at(GAP_STEMS, question, at);
  if (!stem) return std::nullopt;
  std::size_t end = at + *stem;
  const auto how_many = longest_at(HOW_MANY, question, end);
  if (!how_many) return std::nullopt;
  end += *how_many;
  if (starts_at(question, end, U"个")) ++end;  // 差几个美金
  const auto money = longest_at(MONEY, question, end);
  if (!money) return std::nullopt;
  end += *money;
  if (end < question.size() && MONEY_GOES_ON.find(question[end]) != TextView::npos)
    return std::nullopt;
  return FigureHit{{at, end}, &MONEY_GAP};
}

std::vector<FigureHit> money_beside_units(std::vector<FigureHit> hits, TextView question) {
  if (std::ranges::any_of(hits, reads_a_price)) {
    for (FigureHit& hit : hits) {
      if (hit.figure == &MONEY_GAP) hit.figure = &PRICE_GAP;
    }
  }
  if (std::ranges::none_of(hits, counts_units) || std::ranges::any_of(hits, reads_an_amount))
    return hits;
  return with_hits_between(
      std::move(hits), question,
      [&](std::size_t at, const std::vector<FigureHit>& read) -> std::optional<FigureHit> {
        const auto money = longest_at(MONEY_ASKED_WORDS, question, at);
        if (!money) return std::nullopt;
        const std::size_t end = at + *money;
        // money is a word of its own, not a part of moneyback.
        if (py::is_ascii_letter(question[at]) &&
            ((at > 0 && py::is_ascii_letter(question[at - 1])) ||
             (end < question.size() && py::is_ascii_letter(question[end]))))
          return std::nullopt;
        // 钱包 is a thing; 金额 read once is enough.
        if ((end < question.size() && MONEY_GOES_ON.find(question[end]) != TextView::npos) ||
            after_stock(question, at) || std::ranges::any_of(read, [](const FigureHit& hit) {
              return hit.figure == &MONEY_ASKED;
            }))
          return std::nullopt;
        return FigureHit{{at, end}, &MONEY_ASKED};
      });
}

}  // namespace kelvra::planner
