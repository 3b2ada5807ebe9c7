#include "verbless_counts.h"

#include <algorithm>
#include <span>

#include "extension/unicode.h"
#include "figure_labels.h"
#include "pieces_per_row.h"
#include "selling_verbs.h"

namespace kelvra::planner {
namespace {

using namespace figure_labels;

// 美国站多少美刀, 上个月一共多少美金: money asked with no verb, right after a member, a time or a
// word of totalling, is the amount sold, which the answer is told; so is 多少钱 there (日本加加拿大
// 一共多少钱, 上个月多少钱). After a verb (花了多少美金, 花了多少钱) or a product
// (B0C1234567多少钱, 单价多少钱, its price) it is no sale.
constexpr FigureWord MONEY_ASKED{
    U"多少美元", AMOUNT, {}, U"未写明指标，按销售额查询；如需其他金额，请在问题中写明。"};
constexpr std::u32string_view MONEY_WORDS[] = {U"美刀", U"刀乐", U"美金", U"美元", U"欧元",
                                               U"日元", U"加元", U"加币", U"日币", U"英镑",
                                               U"米",   U"块钱", U"钱"};
constexpr FigureWord MONEY_SLANG_ASKED{U"多少米", AMOUNT, {}, MONEY_SLANG_NOTE};
// What may end the words before it: a member (美国站, 九部, 美亚), the word of a field whose rows
// are asked (每个国家, 各部门, 各站点, 每家店), a time (上个月, 每天, 每日, 到现在) or
// a total (一共, 合计), and 是 or 有 only after one of those (美国站有多少美元; 余额有多少美元,
// 成本是多少美元 and 额度多少美元 name another sum, and 预计 a forecast).
constexpr std::u32string_view ENDS_BEFORE_MONEY = U"站区亚国部道铺店家门点月周天日年";
constexpr std::u32string_view TOTALS_BEFORE_MONEY[] = {U"一共", U"总共",   U"共计",     U"合计",
                                                       U"总计", U"加起来", U"加在一起", U"季度",
                                                       U"现在", U"目前",   U"为止",     U"以来"};
constexpr std::u32string_view LINKS_BEFORE_MONEY = U"是有";
// The last character of a stock word: 库存, 存货, 在途.
constexpr std::u32string_view STOCK_ENDS = U"存货途";
constexpr std::u32string_view STOCK_WORDS[] = {U"库存", U"存货", U"在途", U"可售", U"预留"};

// What may join two counts of one sale: 卖了多少钱、多少件, 卖了多少钱和几件.
constexpr std::u32string_view JOINING[] = {U"、", U"，", U",",    U"和",   U"跟",
                                           U"与", U"及", U"以及", U"还有", U"又"};

// 美国站多少件多少钱, 上个月多少钱几件: pieces and money asked together with no verb, right after a
// member, a time or a total, are what was sold, which the answer is told.
constexpr FigureWord PIECES_BESIDE_MONEY{
    U"多少件",
    UNITS,
    {},
    U"与金额一起问，按销量（卖出的件数）作答；如问的是库存，请在问题中写明。"};
constexpr FigureWord MONEY_BESIDE_PIECES{
    U"多少钱",
    AMOUNT,
    {},
    U"与件数一起问，按销售额（卖出的金额）作答，不是单价；如需其他金额，请在问题中写明。"};

// 美国站卖了多少钱，日本站多少件: pieces asked with no verb after a member or a time, once the
// question has asked what sold, are the units sold too (money after the units sold has a reader of
// its own), which the answer is told.
constexpr FigureWord PIECES_AFTER_SALE{
    U"多少件",
    UNITS,
    {},
    U"接在所问的销售之后，按销量（卖出的件数）作答；如问的是库存，请在问题中写明。"};

// 上个月多少件, 每个国家上周几件: pieces asked with no verb right after a period, where nothing in
// the question names a stock, are the units sold in it, which the answer is told. After a member
// with no period (美国站多少件) or beside a stock (还剩多少件) they may be the level, and stay
// unread; after a breakdown (每个国家多少件) they are read in pieces_per_row.h.
constexpr FigureWord PIECES_IN_A_PERIOD{
    U"多少件",
    UNITS,
    {},
    U"未写明指标，问的是一段时间里的件数，按销量（卖出的件数）作答；如问的是库存，请在问题中写明。"};
// What ends a period right before the pieces asked: 上个月, 上周, 昨天, 今年, 本季度, 上个礼拜.
constexpr std::u32string_view PERIOD_TAILS[] = {U"月",   U"周",   U"天",   U"年",   U"季度",
                                                U"星期", U"礼拜", U"以来", U"为止", U"月份"};
constexpr std::u32string_view CLAUSE_MARKS = U"，,。.？?！!；;";
// Words of a stock anywhere in the question, beside which pieces may be the level.
constexpr std::u32string_view STOCK_NAMED[] = {U"库存", U"存货", U"在途", U"可售", U"预留",
                                               U"还剩", U"还有", U"剩",   U"仓"};

// The counts of a sale with no verb, which another count may join as a verb's own may.
constexpr const FigureWord* SALES[] = {&PIECES_BESIDE_MONEY, &MONEY_BESIDE_PIECES, &MONEY_ASKED,
                                       &MONEY_SLANG_ASKED};

bool counts_a_sale(const FigureHit& hit) {
  return sale_counted(*hit.figure) || std::ranges::find(SALES, hit.figure) != std::end(SALES);
}

// Countries whose names end in none of the characters that end a member before money: 日本多少件,
// 加拿大多少钱.
constexpr std::u32string_view COUNTRIES_BEFORE_PIECES[] = {
    U"日本", U"加拿大", U"墨西哥", U"意大利", U"西班牙", U"巴西",
    U"澳洲", U"荷兰",   U"瑞典",   U"新加坡", U"印度"};

bool ends_before_money(TextView question, std::size_t at) {
  if (at > 0 && LINKS_BEFORE_MONEY.find(question[at - 1]) != TextView::npos) --at;
  if (at == 0) return true;
  if (py::is_space(question[at - 1]))
    return at == 1 || STOCK_ENDS.find(question[at - 2]) == TextView::npos;
  if (ENDS_BEFORE_MONEY.find(question[at - 1]) != TextView::npos) return true;
  // 日本加加拿大多少钱: a country named without 站.
  if (std::ranges::any_of(COUNTRIES_BEFORE_PIECES, [&](std::u32string_view country) {
        return at >= country.size() && starts_at(question, at - country.size(), country);
      }))
    return true;
  return std::ranges::any_of(TOTALS_BEFORE_MONEY, [&](std::u32string_view word) {
    if (at < word.size() || !starts_at(question, at - word.size(), word)) return false;
    // 库存一共多少欧元 totals the stock, whose units are no money.
    const std::size_t before = at - word.size();
    return before == 0 || STOCK_ENDS.find(question[before - 1]) == TextView::npos;
  });
}

// Where a count joined to the one that ends at `at` starts: past blanks and a word of joining.
std::size_t past_joining(TextView question, std::size_t at) {
  at = skip_blanks(question, at);
  const auto joins = std::ranges::find_if(
      JOINING, [&](std::u32string_view word) { return starts_at(question, at, word); });
  return joins == std::end(JOINING) ? at : skip_blanks(question, at + joins->size());
}

bool counts_pieces(const SaleCount& counted) {
  return counted.word == U"件" || counted.word == U"件货";
}

bool names_a_stock(TextView question, std::size_t at) {
  return std::ranges::any_of(
      STOCK_WORDS, [&](std::u32string_view word) { return starts_at(question, at, word); });
}

// The names of the amount sold, after which pieces asked are the units sold too.
constexpr std::u32string_view AMOUNTS_SOLD[] = {U"销售额", U"销售金额", U"营业额",
                                                U"成交额", U"GMV",      U"gmv"};

// Whether a product's or a SKU's code ends at `at`: letters and digits together, as B0C1234567 or
// QM10023 are written.
bool code_ends_at(TextView question, std::size_t at) {
  constexpr std::size_t SHORTEST = 5;
  constexpr std::size_t LONGEST = 40;  // no code is longer: a run of digits is read no further
  std::size_t start = at;
  bool letter = false;
  bool digit = false;
  while (start > 0 && at - start < LONGEST &&
         (py::is_ascii_alnum(question[start - 1]) || question[start - 1] == U'-')) {
    --start;
    letter = letter || py::is_ascii_letter(question[start]);
    digit = digit || py::is_ascii_digit(question[start]);
  }
  return at - start >= SHORTEST && letter && digit;
}

// What asks each member's pieces: 美国和日本分别多少件.
constexpr std::u32string_view EACH_BEFORE_PIECES[] = {U"分别", U"各自", U"各"};

// The rows that each may be asked of: 前三的ASIN各多少件.
constexpr std::u32string_view ROWS_BEFORE_EACH[] = {U"ASIN", U"asin", U"SKU",  U"sku", U"国家",
                                                    U"部门", U"渠道", U"站点", U"店铺"};

// Pieces asked after a sale may follow what ends a member before money, a country named without
// 站, or a product's code, each of them or not, or the rows asked each:
// 卖了多少钱，B0C1234567多少件 asks the units that product sold.
bool ends_before_pieces(TextView question, std::size_t at) {
  const auto ends_with = [&](std::u32string_view word) {
    return at >= word.size() && starts_at(question, at - word.size(), word);
  };
  // B0C1234567和B0C2345678各多少件: each member's pieces; 前三的ASIN各多少件: each row's.
  const auto each = std::ranges::find_if(EACH_BEFORE_PIECES, ends_with);
  if (each != std::end(EACH_BEFORE_PIECES)) {
    at -= each->size();
    if (std::ranges::any_of(ROWS_BEFORE_EACH, ends_with)) return true;
  }
  if (ends_before_money(question, at) || code_ends_at(question, at)) return true;
  return std::ranges::any_of(COUNTRIES_BEFORE_PIECES, ends_with);
}

// What sets pieces beside the amount sold, in a clause of their own or joined to it: 销售额多少，
// 多少件是美国站的, 销售额和多少件. 还有多少件 may ask what is left as well: read after a sale as
// the units sold, it is told so, as all pieces after a sale are.
constexpr std::u32string_view BESIDE_PIECES[] = {U"，", U",",  U"、",   U"和",  U"跟",
                                                 U"与", U"及", U"以及", U"还有"};

bool joined_before(TextView question, std::size_t at) {
  const std::size_t end = skip_blanks_back(question, at);
  return std::ranges::any_of(BESIDE_PIECES, [&](std::u32string_view word) {
    return end >= word.size() && starts_at(question, end - word.size(), word);
  });
}

// Whether a period ends right before the pieces asked at `at`, past 各 or 分别 and 一共
// (上周各多少件, 上个月一共多少件), and no stock is named anywhere in the question.
bool names_a_stock_anywhere(TextView question) {
  return std::ranges::any_of(
      STOCK_NAMED, [&](std::u32string_view word) { return question.find(word) != TextView::npos; });
}

bool after_a_period(TextView question, std::size_t at) {
  if (names_a_stock_anywhere(question)) return false;
  TextView head = question.substr(0, skip_blanks_back(question, at));
  for (const auto& words : {std::span<const std::u32string_view>(EACH_BEFORE_PIECES),
                            std::span<const std::u32string_view>(TOTALS_BEFORE_MONEY)}) {
    for (const std::u32string_view word : words) {
      if (head.ends_with(word)) {
        head = head.substr(0, skip_blanks_back(head, head.size() - word.size()));
        break;
      }
    }
  }
  if (std::ranges::any_of(PERIOD_TAILS,
                          [&](std::u32string_view tail) { return head.ends_with(tail); }))
    return true;
  // 上周B0C1234567多少件, 上个月美国站几件: a member or a product right before, and the period
  // earlier in the same clause.
  if (!ends_before_pieces(question, at)) return false;
  constexpr std::size_t REACH = 40;
  std::size_t from = head.size();
  while (from > 0 && head.size() - from < REACH &&
         CLAUSE_MARKS.find(head[from - 1]) == TextView::npos)
    --from;
  const TextView clause = head.substr(from);
  return std::ranges::any_of(
      PERIOD_TAILS, [&](std::u32string_view tail) { return clause.find(tail) != TextView::npos; });
}

}  // namespace

std::optional<FigureHit> count_beside_sale_at(TextView question, std::size_t at,
                                              const FigureHit& before) {
  if (before.span.end != at || !counts_a_sale(before)) return py::None;
  const std::size_t start = past_joining(question, at);
  const auto count = count_at(question, start);
  if (!count) return py::None;
  const auto [counted, end] = *count;
  // Money beside the units sold has a reader of its own; 卖了多少钱几个ASIN counts the ASINs, and
  // 还有多少件库存 the stock.
  if (counts_money(*counted) || counted->figure == before.figure ||
      (before.figure == &PIECES_BESIDE_MONEY && counts_units_sold(*counted)) ||
      (counted->word == U"个" && counts_a_noun(question, end)) || names_a_stock(question, end))
    return py::None;
  // 卖了多少钱 还有几件: pieces after 还有 may ask what is left, and the answer is told how they
  // are read.
  const std::size_t joined = skip_blanks_back(question, start);
  const bool still = joined >= 2 && question.substr(joined - 2, 2) == U"还有";
  if (still && counts_pieces(*counted)) return FigureHit{{start, end}, &PIECES_AFTER_SALE};
  return FigureHit{{start, end}, counted->figure};
}

std::optional<FigureHit> pieces_after_a_sale_at(TextView question, std::size_t at,
                                                std::span<const FigureHit> read) {
  const auto counts_units = [](const FigureHit& hit) {
    return hit.figure->label == UNITS || hit.figure->second_label == UNITS;
  };
  if (std::ranges::any_of(read, counts_units)) return py::None;
  const auto count = count_at(question, at);
  if (!count || !counts_pieces(*count->first) || names_a_stock(question, count->second))
    return py::None;
  // 上周销售额多少，日本多少件: the amount sold, named by its label, asked in the clause before.
  constexpr std::size_t REACH = 40;
  const std::size_t from = at > REACH ? at - REACH : 0;
  const TextView before = question.substr(from, at - from);
  const bool after_a_sale = std::ranges::any_of(read, counts_a_sale) ||
                            std::ranges::any_of(AMOUNTS_SOLD, [&](std::u32string_view word) {
                              return before.find(word) != TextView::npos;
                            });
  if (after_a_sale && (ends_before_pieces(question, at) || joined_before(question, at)))
    return FigureHit{{at, count->second}, &PIECES_AFTER_SALE};
  if (after_a_period(question, at)) return FigureHit{{at, count->second}, &PIECES_IN_A_PERIOD};
  if (!names_a_stock_anywhere(question) && after_a_breakdown(question, at))
    return FigureHit{{at, count->second}, &PIECES_PER_ROW};
  return py::None;
}

std::optional<FigureHit> pieces_and_money_at(TextView question, std::size_t at) {
  if (!ends_before_money(question, at)) return py::None;
  const auto first = count_at(question, at);
  if (!first) return py::None;
  const auto [counted, end] = *first;
  if (!counts_pieces(*counted) && !counts_money(*counted)) return py::None;
  const auto second = count_at(question, past_joining(question, end));
  if (!second) return py::None;
  if (counts_pieces(*counted) && counts_money(*second->first))
    return FigureHit{{at, end}, &PIECES_BESIDE_MONEY};
  if (counts_money(*counted) && counts_pieces(*second->first))
    return FigureHit{{at, end}, &MONEY_BESIDE_PIECES};
  return py::None;
}

// Whether one of the goods follows the money at `at` (多少钱一个, 多少美元1件, 多少钱每单), which
// makes it a price.
bool priced_per_one(TextView question, std::size_t at) {
  constexpr std::u32string_view ONE = U"一1每";
  constexpr std::u32string_view UNITS_OF_GOODS = U"个件单台瓶只双套盒包支条张箱袋份";
  at = skip_blanks(question, at);
  if (at >= question.size() || ONE.find(question[at]) == TextView::npos) return false;
  at = skip_blanks(question, at + 1);
  if (at >= question.size() || UNITS_OF_GOODS.find(question[at]) == TextView::npos) return false;
  // 多少钱一个月 is money over a month.
  constexpr std::u32string_view TIMES_AFTER = U"月星礼季小钟";
  return question[at] != U'个' || at + 1 >= question.size() ||
         TIMES_AFTER.find(question[at + 1]) == TextView::npos;
}

std::optional<FigureHit> money_asked_at(TextView question, std::size_t at) {
  if (!ends_before_money(question, at)) return py::None;
  const std::optional<std::size_t> how_many = how_many_ends(question, at);
  if (!how_many) return py::None;
  std::size_t end = *how_many;
  if (starts_at(question, end, U"个")) ++end;
  const auto money = std::ranges::find_if(
      MONEY_WORDS, [&](std::u32string_view word) { return starts_at(question, end, word); });
  if (money == std::end(MONEY_WORDS)) return py::None;
  // 上个月多少钱几件: money beside pieces is read with them; 哪个ASIN卖的最多 多少钱 asks the money
  // of what the rank sold, which the reader of money beside the units sold tells.
  if (money->ends_with(U"钱") && ((at > 0 && py::is_space(question[at - 1])) ||
                                  count_at(question, past_joining(question, end + money->size()))))
    return py::None;
  // 美国站多少钱一个, 多少美元一件: the price of one, never the amount sold.
  if (priced_per_one(question, end + money->size())) return py::None;
  return FigureHit{{at, end + money->size()}, *money == U"米" ? &MONEY_SLANG_ASKED : &MONEY_ASKED};
}

}  // namespace kelvra::planner
