#include "counted_pieces.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "casual_places.h"
#include "extension/unicode.h"
#include "figure_labels.h"

namespace kelvra::planner {
namespace {

constexpr FigureWord PIECES_BOUNDED{
    .word = U"件", .label = figure_labels::UNITS, .note = PIECES_AS_UNITS};
constexpr FigureWord MONEY_BOUNDED{
    .word = U"元", .label = figure_labels::AMOUNT, .note = MONEY_AS_AMOUNT};
constexpr FigureWord MONEY_ON_A_COUNT{
    .word = U"元", .label = figure_labels::AMOUNT, .note = MONEY_ON_UNITS_AS_AMOUNT};
constexpr FigureWord ORDERS_BOUNDED{
    .word = U"单", .label = figure_labels::ORDERS, .second_label = figure_labels::ORDERS_TOO};
constexpr FigureWord SOLD_IN_PIECES{.word = U"卖", .label = figure_labels::UNITS};
constexpr FigureWord SOLD_BY_A_BARE_NUMBER{
    .word = U"卖", .label = figure_labels::UNITS, .note = SOLD_BARE_AS_UNITS};

// Longest first where one ends another: 突破 before 破, 不少于 before 少于.
constexpr std::u32string_view BOUNDS_BEFORE_PIECES[] = {
    U"突破",   U"跌破",   U"超出", U"不少于", U"不低于", U"不超过", U"不高于", U"不多于",
    U"不大于", U"不小于", U"超过", U"大于",   U"多于",   U"高于",   U"不下于", U"不到",
    U"不足",   U"不够",   U"不满", U"低于",   U"少于",   U"小于",   U"达到",   U"至少",
    U"最少",   U"起码",   U"最多", U"至多",   U"顶多",   U"满",     U"过",     U"破",
    U">",      U"<",      U"≥",    U"≤",      U"＞",     U"＜"};
constexpr std::u32string_view BOUNDS_AFTER_PIECES[] = {U"以上", U"以下", U"以内", U"及以上",
                                                       U"及以下"};
constexpr std::u32string_view STOCK_WORDS[] = {U"库存", U"在途", U"可售", U"预留", U"存货"};

// A stock named anywhere is what a bound in pieces or money counts, never what was sold.
bool names_a_stock(TextView question) {
  return std::ranges::any_of(
      STOCK_WORDS, [&](std::u32string_view word) { return question.find(word) != TextView::npos; });
}

// The verb of selling right before a bound counted in pieces: 卖了超过10件, 卖了10件以上.
constexpr std::u32string_view SOLD_BEFORE_PIECES[] = {U"卖出去了", U"卖出了", U"卖掉了", U"卖出",
                                                      U"卖掉",     U"卖了",   U"卖"};

// The digits of a count in pieces, and its Chinese numerals (至少卖了两件, 超过二十件).
constexpr std::u32string_view CHINESE_DIGITS = U"零〇一二两三四五六七八九十百千万";

bool counts_at(char32_t c) {
  return py::is_ascii_digit(c) || CHINESE_DIGITS.find(c) != std::u32string_view::npos;
}

// Where the count whose last character stands before `at` starts, its decimal point too (1.5万);
// `at` where none does.
std::size_t count_start(TextView question, std::size_t at) {
  while (at > 0 && (counts_at(question[at - 1]) ||
                    (question[at - 1] == U'.' && at > 1 && py::is_ascii_digit(question[at - 2]))))
    --at;
  return at;
}

// Whether the count is a magnitude in words alone: 万, 十万.
bool magnitude_only(TextView count) {
  constexpr std::u32string_view MAGNITUDES = U"十百千万亿";
  return !count.empty() && std::ranges::all_of(count, [&](char32_t c) {
    return MAGNITUDES.find(c) != TextView::npos;
  });
}

// 上万件, 上千块: 上 before a magnitude in words reaches it, never the 上 of 线上 or 马上.
bool upon_magnitude(TextView head, TextView count) {
  constexpr std::u32string_view NOT_BEFORE = U"线马早晚往向以";
  if (!head.ends_with(U"上")) return false;
  if (head.size() > 1 && NOT_BEFORE.find(head[head.size() - 2]) != TextView::npos) return false;
  return magnitude_only(count);
}

// 好几万块, 好几百件: several of a magnitude, a bound with no number written.
constexpr std::u32string_view SEVERAL = U"好几";

// What may stand between a bound and its number: 至少要100件, 起码有3件.
constexpr std::u32string_view BEFORE_THE_NUMBER = U"要有";

// The verb of selling that `text` ends with, longest first; empty where none.
std::u32string_view sold_at_end(TextView text) {
  for (const std::u32string_view sold : SOLD_BEFORE_PIECES) {
    if (text.ends_with(sold)) return sold;
  }
  return {};
}

// Where the bound whose 件 stands at `at` starts: a number right before it, and a bound before the
// number (or before the verb of selling that comes first: 至少卖了3件) or after 件; none where no
// bound counts pieces there. A unit of more than one character ends at `end` (500美元以下).
std::optional<std::size_t> pieces_bound_at(TextView question, std::size_t at, std::size_t end = 0) {
  const std::size_t start = count_start(question, at);
  if (start == at) return std::nullopt;
  const TextView before = question.substr(0, skip_blanks_back(question, start));
  const std::size_t sold = sold_at_end(before).size();
  for (TextView head : {before, before.substr(0, skip_blanks_back(before, before.size() - sold))}) {
    // 至少要100件, 起码要卖10件: 要 or 有 after the bound.
    if (!head.empty() && BEFORE_THE_NUMBER.find(head.back()) != TextView::npos)
      head = head.substr(0, skip_blanks_back(head, head.size() - 1));
    for (const std::u32string_view bound : BOUNDS_BEFORE_PIECES) {
      if (head.ends_with(bound)) return head.size() - bound.size();
    }
    const TextView count = question.substr(start, at - start);
    if (upon_magnitude(head, count)) return head.size() - 1;
    if (head.ends_with(SEVERAL) && magnitude_only(count)) return head.size() - SEVERAL.size();
    if (sold == 0) break;
  }
  const TextView after = question.substr(end > at ? end : at + 1);
  if (std::ranges::any_of(BOUNDS_AFTER_PIECES,
                          [&](std::u32string_view bound) { return after.starts_with(bound); }))
    return start;
  return std::nullopt;
}

// 低于500美元, 不到300欧元: the number stands before the whole unit, longest first.
constexpr std::u32string_view MONEY_UNITS[] = {U"美元", U"欧元", U"加元", U"英镑", U"美金", U"美刀",
                                               U"刀乐", U"块钱", U"元",   U"块",   U"刀"};

// The money unit that starts at `at`, longest first; empty where none does.
std::u32string_view money_unit_at(TextView question, std::size_t at) {
  const TextView rest = question.substr(at);
  const auto word = std::ranges::find_if(
      MONEY_UNITS, [&](std::u32string_view money) { return rest.starts_with(money); });
  return word == std::end(MONEY_UNITS) ? std::u32string_view{} : *word;
}

// What may stand between the units sold and a bound in money on them: 销量的1万元以上, 销量在1万元
// 以上, 销量是不是超过5000元. Longest first where one ends another.
constexpr std::u32string_view BETWEEN_COUNT_AND_BOUND[] = {U"是不是", U"有没有", U"是否", U"有没",
                                                           U"已经",   U"介于",   U"的",   U"都",
                                                           U"在",     U"为",     U"是",   U"从"};

// Where a range that closes with the money at `unit` opens, its lower end with a unit of its own
// or none (1万到2万元, 5000元至2万元, 介于5000元和2万元之间); none where no range closes there.
std::optional<std::size_t> money_range_at(TextView question, std::size_t unit) {
  constexpr std::u32string_view RANGE_WORDS[] = {U"到", U"至", U"和", U"-",
                                                 U"~",  U"〜", U"—",  U"–"};
  const std::size_t high = count_start(question, unit);
  if (high == unit) return std::nullopt;
  std::size_t at = skip_blanks_back(question, high);
  const TextView head = question.substr(0, at);
  const auto word = std::ranges::find_if(
      RANGE_WORDS, [&](std::u32string_view range) { return head.ends_with(range); });
  if (word == std::end(RANGE_WORDS)) return std::nullopt;
  at = skip_blanks_back(question, at - word->size());
  const auto money = std::ranges::find_if(MONEY_UNITS, [&](std::u32string_view money) {
    return question.substr(0, at).ends_with(money);
  });
  if (money != std::end(MONEY_UNITS)) at = skip_blanks_back(question, at - money->size());
  const std::size_t low = count_start(question, at);
  if (low == at) return std::nullopt;
  // 和 joins the two ends only after 介于.
  if (*word == U"和" && !question.substr(0, skip_blanks_back(question, low)).ends_with(U"介于"))
    return std::nullopt;
  return low;
}

// Where the figure that the bound at `bound` follows ends, past the words that may stand between.
std::size_t named_before(TextView question, std::size_t bound) {
  std::size_t named = skip_blanks_back(question, bound);
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::u32string_view word : BETWEEN_COUNT_AND_BOUND) {
      if (!question.substr(0, named).ends_with(word)) continue;
      named = skip_blanks_back(question, named - word.size());
      stripped = true;
      break;
    }
  }
  return named;
}

bool units_hit(const FigureHit& hit) {
  return hit.figure->label == figure_labels::UNITS && hit.figure->second_label.empty();
}

bool amount_hit(const FigureHit& hit) {
  return hit.figure->label == figure_labels::AMOUNT ||
         hit.figure->second_label == figure_labels::AMOUNT;
}

// The first `unit` that closes a bound with no figure named before it (超过10件的ASIN, 上千单),
// and where that bound starts; none where a stock is named, which such a bound counts.
std::optional<std::pair<std::size_t, std::size_t>> unnamed_bound(TextView question, char32_t unit) {
  if (names_a_stock(question)) return std::nullopt;
  for (std::size_t at = question.find(unit); at != TextView::npos;
       at = question.find(unit, at + 1)) {
    const auto bound = pieces_bound_at(question, at);
    // 销售额超过10件 names its figure, which the bound is on, whatever its unit.
    if (bound && !after_sold_figure(question, *bound)) return std::pair{at, *bound};
  }
  return std::nullopt;
}

}  // namespace

bool sells_in_pieces(const FigureWord& figure) { return &figure == &SOLD_IN_PIECES; }

std::vector<FigureHit> units_where_pieces_bounded(TextView question) {
  const auto found = unnamed_bound(question, U'件');
  if (!found) return {};
  const auto [at, bound] = *found;
  std::vector<FigureHit> hits;
  const TextView head = question.substr(0, skip_blanks_back(question, bound));
  if (const std::size_t sold = sold_at_end(head).size(); sold > 0) {
    hits.push_back({{head.size() - sold, head.size()}, &SOLD_IN_PIECES});
  } else {
    // 至少卖了3件: the verb stands between the bound and its number.
    const std::size_t number = count_start(question, at);
    const TextView upto = question.substr(0, skip_blanks_back(question, number));
    if (const std::size_t inside = sold_at_end(upto).size();
        inside > 0 && upto.size() - inside > bound)
      hits.push_back({{upto.size() - inside, upto.size()}, &SOLD_IN_PIECES});
  }
  hits.push_back({{at, at + 1}, &PIECES_BOUNDED});
  return hits;
}

std::vector<FigureHit> units_where_sold_bounded(TextView question) {
  if (names_a_stock(question)) return {};
  // Whatever counts, a magnitude that money more often has (卖超过1万), or a day or an hour that
  // it sold up to (卖到15号), says another reading.
  constexpr std::u32string_view NOT_BARE =
      U"件元块钱美刀欧日号点时加英人单笔个次天周月年%台套箱位名条款种项行万千百亿kw.";
  for (std::size_t at = question.find(U'卖'); at != TextView::npos;
       at = question.find(U'卖', at + 1)) {
    std::size_t after = at + 1;
    for (const std::u32string_view tail : {U"出去了", U"出了", U"掉了", U"出", U"掉", U"了"}) {
      if (question.substr(after).starts_with(tail)) {
        after += tail.size();
        break;
      }
    }
    after = skip_blanks(question, after);
    // 卖到100, 卖到了100: reaching it bounds the units too.
    const auto bound = std::ranges::find_if(BOUNDS_BEFORE_PIECES, [&](std::u32string_view word) {
      return question.substr(after).starts_with(word);
    });
    const std::size_t words = bound != std::end(BOUNDS_BEFORE_PIECES)       ? bound->size()
                              : question.substr(after).starts_with(U"到了") ? 2
                              : question.substr(after).starts_with(U"到")   ? 1
                                                                            : 0;
    if (words == 0) continue;
    std::size_t number = skip_blanks(question, after + words);
    const std::size_t first = number;
    while (number < question.size() && py::is_ascii_digit(question[number])) ++number;
    if (number == first) continue;
    const std::size_t next = skip_blanks(question, number);
    if (next < question.size() && NOT_BARE.find(question[next]) != TextView::npos) continue;
    return {{{at, skip_blanks_back(question, after)}, &SOLD_BY_A_BARE_NUMBER}};
  }
  return {};
}

std::vector<FigureHit> amount_where_money_bounded(TextView question) {
  if (names_a_stock(question)) return {};
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (question[at] != U'元' && question[at] != U'块') continue;
    const auto bound = pieces_bound_at(question, at);
    if (!bound || after_sold_figure(question, *bound)) continue;
    return {{{at, at + 1}, &MONEY_BOUNDED}};
  }
  return {};
}

std::vector<FigureHit> amount_where_money_bounds_units(std::vector<FigureHit> hits,
                                                       TextView question) {
  const auto units = units_hit;
  const auto amount = amount_hit;
  if (names_a_stock(question) || std::ranges::none_of(hits, units) ||
      std::ranges::any_of(hits, amount))
    return hits;
  for (std::size_t unit = 0; unit < question.size(); ++unit) {
    const std::u32string_view word = money_unit_at(question, unit);
    if (word.empty()) continue;
    const std::size_t end = unit + word.size();
    const auto bound = pieces_bound_at(question, unit, end);
    // 销量低于500元 names its figure, which the bound is on, whatever its unit.
    if (!bound || after_sold_figure(question, *bound)) continue;
    // Only a bound after another one on the units sold, with no figure of its own between them.
    const auto next =
        std::ranges::find_if(hits, [&](const FigureHit& hit) { return hit.span.start >= *bound; });
    if (next == hits.begin() || !units(*std::prev(next))) continue;
    const TextView between =
        question.substr(std::prev(next)->span.end, *bound - std::prev(next)->span.end);
    // 卖了超过100件且低于5000元: the first bound's number stands before its 件.
    if (std::prev(next)->figure != &PIECES_BOUNDED && std::ranges::none_of(between, counts_at))
      continue;
    hits.insert(next, FigureHit{{unit, end}, &MONEY_BOUNDED});
    return hits;
  }
  return hits;
}

std::vector<FigureHit> amount_where_money_bounds_a_count(std::vector<FigureHit> hits,
                                                         TextView question) {
  if (names_a_stock(question) || std::ranges::any_of(hits, amount_hit)) return hits;
  for (std::size_t unit = 0; unit < question.size(); ++unit) {
    const std::u32string_view word = money_unit_at(question, unit);
    if (word.empty()) continue;
    const std::size_t end = unit + word.size();
    auto bound = pieces_bound_at(question, unit, end);
    if (!bound) bound = money_range_at(question, unit);
    if (!bound) continue;
    // Only right after the units sold: 销量不到1000块, 出单量低于300美元.
    const std::size_t named = named_before(question, *bound);
    const auto count = std::ranges::find_if(
        hits, [&](const FigureHit& hit) { return hit.span.end == named && units_hit(hit); });
    if (count == hits.end()) continue;
    hits.insert(std::next(count), FigureHit{{unit, end}, &MONEY_ON_A_COUNT});
    return hits;
  }
  return hits;
}

std::vector<FigureHit> orders_where_bounded(TextView question) {
  const auto found = unnamed_bound(question, U'单');
  if (!found) return {};
  return {{{found->first, found->first + 1}, &ORDERS_BOUNDED}};
}

}  // namespace kelvra::planner
