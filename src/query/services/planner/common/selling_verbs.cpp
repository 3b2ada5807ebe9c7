#include "selling_verbs.h"

#include <algorithm>
#include <utility>

#include "extension/unicode.h"
#include "figure_labels.h"

namespace kelvra::planner {
namespace {

using namespace figure_labels;
using namespace std::string_view_literals;

// 卖了多少件, 卖出去几单, 走了多少货, 销了多少钱: a verb of selling, 了 or not, 多少 or 几, and
// what is counted. 卖了多少 alone asks for both figures; 走 and 出 sell only goods or orders
// (出了多少钱 is money spent).
constexpr FigureWord SOLD_UNITS{U"卖了多少件", UNITS, {}, {}};
constexpr FigureWord SOLD_AMOUNT{U"卖了多少钱", AMOUNT, {}, {}};
constexpr FigureWord SOLD_ORDERS{U"卖了多少单", ORDERS, ORDERS_TOO, {}};
constexpr FigureWord SOLD{U"卖了多少", AMOUNT, UNITS, {}};
// Asked after the one figure of a sale that the question names (上周销量 上上周一共卖了多少), it
// asks for that figure again.
constexpr FigureWord SOLD_AS_UNITS{U"卖了多少", UNITS, {}, {}};
constexpr FigureWord SOLD_AS_AMOUNT{U"卖了多少", AMOUNT, {}, {}};
constexpr FigureWord SOLD_MONEY_SLANG{U"卖了多少米", AMOUNT, {}, MONEY_SLANG_NOTE};
// 在美国卖的B0C1234567有多少: what was sold of the member coded between, counted in pieces where
// nothing says money.
constexpr FigureWord SOLD_OF_MEMBER{
    U"卖的",
    UNITS,
    {},
    U"之后是成员的编码、再问多少时，问的是它卖出的件数，按销量查询；如要销售额，请写明。"};
// 发了多少货 counts the goods shipped, which is no sale.
constexpr FigureWord SHIPPED{U"发了多少货", U"发货量", {}, {}};

struct SellingVerb {
  std::u32string_view stem;
  bool counts_money;                  // 卖了多少钱 is the amount sold, 出了多少钱 is not
  const FigureWord* goods = nullptr;  // what its goods counted are, where not the units sold
};
constexpr SellingVerb SELLING_VERBS[] = {
    {U"卖出去", true},
    {U"卖出", true},
    {U"卖掉", true},
    {U"卖", true},
    {U"销售", true},
    {U"销", true},
    {U"售出", true},
    {U"成交", true},
    {U"走", false},
    {U"出", false},
    {U"发出", false, &SHIPPED},
    {U"发", false, &SHIPPED},
};
constexpr std::u32string_view HOW_MANY[] = {U"多少", U"几多", U"几"};

constexpr SaleCount COUNTED[] = {
    {U"件", &SOLD_UNITS},    {U"件货", &SOLD_UNITS},    {U"个", &SOLD_UNITS},
    {U"货", &SOLD_UNITS},    {U"单", &SOLD_ORDERS},     {U"钱", &SOLD_AMOUNT},
    {U"块钱", &SOLD_AMOUNT}, {U"块", &SOLD_AMOUNT},     {U"金额", &SOLD_AMOUNT},
    {U"美金", &SOLD_AMOUNT}, {U"美元", &SOLD_AMOUNT},   {U"刀", &SOLD_AMOUNT},
    {U"欧", &SOLD_AMOUNT},   {U"欧元", &SOLD_AMOUNT},   {U"日元", &SOLD_AMOUNT},
    {U"加元", &SOLD_AMOUNT}, {U"东西", &SOLD_UNITS},    {U"美刀", &SOLD_AMOUNT},
    {U"刀乐", &SOLD_AMOUNT}, {U"加币", &SOLD_AMOUNT},   {U"日币", &SOLD_AMOUNT},
    {U"英镑", &SOLD_AMOUNT}, {U"人民币", &SOLD_AMOUNT}, {U"米", &SOLD_MONEY_SLANG},
};

// After 卖了几个 a noun is what is counted (卖了几个ASIN), not the units sold. A particle is none,
// and so are 丫 and 嗷 as chat types them for 呀 and 哦 (卖了多少丫); 鸭 and 滴 may be goods,
// unless they end the question.
constexpr std::u32string_view CLAUSE_GOES_ON = U"了啦呀啊呢吗嘛的哈哦噢呗丫嗷";

// 鸭, 滴 and their kin that chat ends a question with (卖了多少鸭鸭, 卖了多少滴): a run of them
// with only blanks and marks after it counts nothing. 卖了多少鸭绒被 still counts goods, and a
// member of such a name stays for the filters, which read it beside the figure.
constexpr std::u32string_view ENDING_MARKS = U"，,。.？?！!~～…";

bool ends_in_chat(TextView question, std::size_t at) {
  std::size_t end = at;
  while (end < question.size() && TYPED_PARTICLES.find(question[end]) != TextView::npos) ++end;
  if (end == at) return false;
  while (end < question.size() &&
         (py::is_space(question[end]) || ENDING_MARKS.find(question[end]) != TextView::npos))
    ++end;
  return end == question.size();
}

template <class Entry, std::size_t N>
const Entry* longest_at(const Entry (&entries)[N], TextView text, std::size_t at,
                        std::u32string_view Entry::* word) {
  const Entry* found = nullptr;
  for (const Entry& entry : entries) {
    if ((!found || (entry.*word).size() > (found->*word).size()) &&
        starts_at(text, at, entry.*word)) {
      found = &entry;
    }
  }
  return found;
}

}  // namespace

bool counted_plainly(const FigureWord& figure) {
  return &figure == &SOLD_UNITS || &figure == &SOLD_AMOUNT;
}

bool counts_money(const SaleCount& counted) {
  return counted.figure == &SOLD_AMOUNT || counted.figure == &SOLD_MONEY_SLANG;
}

bool counts_units_sold(const SaleCount& counted) { return counted.figure == &SOLD_UNITS; }

bool sale_counted(const FigureWord& figure) {
  return &figure == &SOLD_UNITS || &figure == &SOLD_AMOUNT || &figure == &SOLD_ORDERS ||
         &figure == &SOLD_MONEY_SLANG;
}

std::optional<std::size_t> how_many_ends(TextView question, std::size_t at) {
  const auto how_many = std::ranges::find_if(
      HOW_MANY, [&](std::u32string_view word) { return starts_at(question, at, word); });
  if (how_many == std::end(HOW_MANY)) return std::nullopt;
  return at + how_many->size();
}

bool counts_a_noun(TextView question, std::size_t at) {
  return at < question.size() && py::is_word(question[at]) &&
         CLAUSE_GOES_ON.find(question[at]) == TextView::npos && !ends_in_chat(question, at);
}

std::optional<std::pair<const SaleCount*, std::size_t>> count_at(TextView question,
                                                                 std::size_t at) {
  const auto how_many = std::ranges::find_if(
      HOW_MANY, [&](std::u32string_view word) { return starts_at(question, at, word); });
  if (how_many == std::end(HOW_MANY)) return std::nullopt;
  const std::size_t end = at + how_many->size();
  const SaleCount* counted = longest_at(COUNTED, question, end, &SaleCount::word);
  if (!counted) return std::nullopt;
  return std::pair{counted, end + counted->word.size()};
}

namespace {

// 多少个美刀: the money counted after the 个 at `at`, where one is (a word of it longer than one
// character, or 米); none where the 个 counts something else.
const SaleCount* money_after_ge(TextView question, std::size_t at) {
  const SaleCount* money = longest_at(COUNTED, question, at + 1, &SaleCount::word);
  return money && counts_money(*money) && (money->word.size() > 1 || money->word == U"米")
             ? money
             : nullptr;
}

// 卖的QM10023多少件, 卖的B0C1234567有几件: a code of letters and digits right after 卖的, then
// how many of it: where that count stands, and what it counts (none where it names no unit).
struct CodeCount {
  Span words;
  const SaleCount* counted;
};

std::optional<CodeCount> code_count(TextView question, std::size_t at) {
  if (!starts_at(question, at, U"卖的")) return py::None;
  std::size_t code = at + 2;
  bool letter = false, digit = false;
  while (code < question.size() && (py::is_ascii_alnum(question[code]) || question[code] == U'-')) {
    letter = letter || py::is_ascii_letter(question[code]);
    digit = digit || py::is_ascii_digit(question[code]);
    ++code;
  }
  if (!letter || !digit || code - (at + 2) < 5) return py::None;
  const std::size_t start = skip_blanks(question, code);
  std::size_t after = start;
  for (const std::u32string_view word :
       {U"一共有"sv, U"总共有"sv, U"一共"sv, U"总共"sv, U"有"sv, U"是"sv}) {
    if (starts_at(question, after, word)) {
      after += word.size();
      break;
    }
  }
  const std::optional<std::size_t> asked = how_many_ends(question, after);
  if (!asked) return py::None;
  std::size_t end = *asked;
  const SaleCount* counted = longest_at(COUNTED, question, end, &SaleCount::word);
  // 有多少个美刀: 个 counts the money after it; 有多少个订单, 有几天 count something else.
  if (counted && counted->word == U"个") {
    if (const SaleCount* money = money_after_ge(question, end)) {
      ++end;
      counted = money;
    } else if (counts_a_noun(question, end + 1)) {
      return py::None;
    }
  }
  if (!counted && counts_a_noun(question, end)) return py::None;
  return CodeCount{{start, end + (counted ? counted->word.size() : 0)}, counted};
}

// The verb's hit ends at 的, and the code stays the member it names.
std::optional<FigureHit> sold_of_code(TextView question, std::size_t at) {
  const std::optional<CodeCount> count = code_count(question, at);
  if (!count) return py::None;
  if (!count->counted) return FigureHit{{at, at + 2}, &SOLD_OF_MEMBER};
  if (count->counted->figure != &SOLD_UNITS && count->counted->figure != &SOLD_AMOUNT)
    return py::None;
  return FigureHit{{at, at + 2}, count->counted->figure};
}

}  // namespace

std::optional<Span> sold_of_code_count(TextView question, Span verb) {
  const std::optional<CodeCount> count = code_count(question, verb.start);
  if (!count || verb.end != verb.start + 2) return std::nullopt;
  return count->words;
}

std::optional<FigureHit> selling_verb_at(TextView question, std::size_t at) {
  if (auto of_code = sold_of_code(question, at)) return of_code;
  const SellingVerb* verb = longest_at(SELLING_VERBS, question, at, &SellingVerb::stem);
  if (!verb) return py::None;
  std::size_t end = at + verb->stem.size();
  // 卖了多少, and 卖的多少 or 卖得 多少 as staff type it.
  if (starts_at(question, end, U"了")) {
    ++end;
  } else if (starts_at(question, end, U"的") || starts_at(question, end, U"得")) {
    ++end;
    while (end < question.size() && py::is_space(question[end])) ++end;
  }
  const auto how_many = std::ranges::find_if(
      HOW_MANY, [&](std::u32string_view word) { return starts_at(question, end, word); });
  if (how_many == std::end(HOW_MANY)) return py::None;
  end += how_many->size();
  const SaleCount* counted = longest_at(COUNTED, question, end, &SaleCount::word);
  // 卖了多少个美刀: 个 counts the money that follows it.
  if (counted && counted->word == U"个") {
    if (const SaleCount* money = money_after_ge(question, end)) {
      ++end;
      counted = money;
    }
  }
  if (counted && counted->word == U"个" && counts_a_noun(question, end + 1)) return py::None;
  if (counted && verb->goods) {
    if (counted->figure != &SOLD_UNITS) return py::None;
    return FigureHit{{at, end + counted->word.size()}, verb->goods};
  }
  if (counted && (verb->counts_money || !counts_money(*counted))) {
    return FigureHit{{at, end + counted->word.size()}, counted->figure};
  }
  // 卖了多少 asks for both figures; 卖了几天 and 卖了多少ASIN count something else.
  if (counted || !verb->counts_money || *how_many == U"几" || counts_a_noun(question, end)) {
    return py::None;
  }
  return FigureHit{{at, end}, &SOLD};
}

std::vector<FigureHit> sold_as_named(std::vector<FigureHit> hits, TextView question) {
  bool units = false;
  bool amount = false;
  std::size_t read = 0;  // the question up to here has been searched for the labels
  for (FigureHit& hit : hits) {
    const FigureWord& figure = *hit.figure;
    if (&figure == &SOLD) {
      // 销售额 is named by its label, which no word here stands for.
      const TextView before = question.substr(read, hit.span.start - read);
      units = units || before.find(UNITS) != TextView::npos;
      amount = amount || before.find(AMOUNT) != TextView::npos;
      read = hit.span.start;
      if (units != amount) hit.figure = units ? &SOLD_AS_UNITS : &SOLD_AS_AMOUNT;
      continue;
    }
    const bool of_a_sale = figure.label == UNITS || figure.label == AMOUNT ||
                           figure.second_label == UNITS || figure.second_label == AMOUNT;
    if (!of_a_sale) continue;
    // 卖得最多 and 业绩 name a figure by a rule of their own, which says nothing of what 卖了多少
    // asks after them.
    const bool plain =
        figure.second_label.empty() && figure.note.empty() && !figure.alone && !figure.cue;
    units = units || !plain || figure.label == UNITS;
    amount = amount || !plain || figure.label == AMOUNT;
  }
  return hits;
}

}  // namespace kelvra::planner
