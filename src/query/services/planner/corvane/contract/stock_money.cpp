#include "stock_money.h"

#include "longest_word.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view STOCK_WORDS[] = {U"库存", U"存货", U"在途",
                                               U"可售", U"预留", U"货值"};
// What may stand between the stock and the money: 库存的, 库存一共, 库存总共有, the goods
// (在途的货), the time of the level (在途库存目前多少美元, 库存现在多少钱), the gap between two
// levels (可售库存差多少钱, 库存相差几块, 在途的货差多少钱), and the pieces asked beside the money
// (在途库存多少件多少钱, 可售几件、多少钱).
constexpr std::u32string_view BETWEEN =
    U" 的总共一计合有是约大概差相多少高低了货目前现在几件、，,和";
constexpr std::size_t MAX_BETWEEN = 4;
// 多少 or 几 before a unit of money, or a word that names a sum of money.
constexpr std::u32string_view HOW_MUCH[] = {U"多少个", U"多少", U"几个", U"几"};
constexpr std::u32string_view MONEY_UNITS[] = {
    U"美元", U"美金", U"美刀", U"刀乐", U"刀",   U"钱",     U"块钱", U"块",
    U"欧元", U"英镑", U"日元", U"加元", U"加币", U"人民币", U"usd",
};
constexpr std::u32string_view MONEY_WORDS[] = {
    U"金额", U"价值", U"货值", U"值多少钱", U"值多少", U"值几个钱", U"总值", U"市值",
};

// A bound by money right after the stock: 超过1000元, 低于5万块, 在2000美元以上, 不到500刀. A
// bound by a number alone counts units, and is no ask.
#define MONEY_UNIT "(?:元|块钱|块|美元|美金|美刀|刀乐|刀|欧元|英镑|日元|加元|加币|人民币|usd)"
#define AMOUNT "[0-9]++(?:\\.[0-9]++)?\\s*+[万千kw]?\\s*+" MONEY_UNIT
constexpr py::Regex MONEY_BOUND_RE{
    "(?:[在为是]\\s*+)?(?:(?:不少于|不低于|不高于|不超过|不多于|不大于|不小于|不足|不到|不满|大于|小于|高于|低于|"
    "多于|少于|超过|超出|达到|至少|最多|跌破|突破|超|过|破|[<>≥≤])\\s*+了?\\s*+" AMOUNT
    "|(?<![0-9])" AMOUNT "\\s*+[及或]?(?:以上|以下|以内))"};
// An amount of money anywhere in a bound as read: 低于500元, 在100到500块之间, 1000元以上, and in
// words, 低于五百元, 上千块, 好几万元.
constexpr py::Regex AMOUNT_IN_BOUND_RE{
    "(?<![0-9])" AMOUNT
    "|(?<![零〇一二两三四五六七八九十百千万])[零〇一二两三四五六七八九十百千万]++\\s*+" MONEY_UNIT};
#undef AMOUNT
#undef MONEY_UNIT

// The money asked at `at`: its end, or `at` where none stands there.
std::size_t money_end(planner::TextView text, std::size_t at) {
  const std::u32string_view word = longest_word_at(MONEY_WORDS, text, at);
  if (!word.empty()) return at + word.size();
  const std::u32string_view how_much = longest_word_at(HOW_MUCH, text, at);
  if (how_much.empty()) return at;
  const std::u32string_view unit = longest_word_at(MONEY_UNITS, text, at + how_much.size());
  // 几个刀 may count knives; 多少刀 asks dollars.
  if (unit.empty() || (unit == U"刀" && how_much.front() == U'几')) return at;
  return at + how_much.size() + unit.size();
}

}  // namespace

std::optional<StockMoney> stock_money(const py::Str& question) {
  const py::Str lowered = question.lower();
  const planner::Text text = lowered.code_points();
  const planner::TextView view(text);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::u32string_view stock = longest_word_at(STOCK_WORDS, view, at);
    if (stock.empty()) continue;
    // 货值 is itself the money of the goods.
    if (stock == U"货值") return StockMoney{{at, at + stock.size()}, question.slice(at, at + 2)};
    std::size_t from = at + stock.size();
    for (std::size_t skipped = 0; skipped <= MAX_BETWEEN && from <= text.size(); ++skipped) {
      const std::size_t end = money_end(view, from);
      if (end > from) return StockMoney{{at, end}, question.slice(from, end)};
      if (const auto bound = MONEY_BOUND_RE.match(lowered, from))
        return StockMoney{{at, bound->end()}, question.slice(from, bound->end()).strip(), true};
      if (from == text.size() || BETWEEN.find(text[from]) == std::u32string_view::npos) break;
      ++from;
    }
  }
  return std::nullopt;
}

std::optional<StockMoney> stock_bound_in_money(const py::Str& question,
                                               const planner::Span& bound) {
  const py::Str written = question.slice(bound.start, bound.end);
  if (!AMOUNT_IN_BOUND_RE.search(written.lower())) return std::nullopt;
  return StockMoney{bound, written.strip(), true};
}

py::Str stock_money_zh(const StockMoney& ask, const std::vector<py::Str>& stock_levels) {
  py::Str levels;
  for (const py::Str& level : stock_levels) {
    levels = levels.empty() ? level : py::format("{}、{}", levels, level);
  }
  if (ask.bound) {
    return py::format(
        "原文按金额给库存设了界限（「{}」），但当前账号的数据集只记库存件数（{}），没有库存的金额或货值，无法按金额"
        "筛选：可改按库存件数设界，或换一种说法重新提问。",
        ask.money, levels.empty() ? py::Str("库存") : levels);
  }
  return py::format(
      "原文问库存的「{}」，但当前账号的数据集只记库存件数（{}），没有库存的金额或货值，无法按金额回答："
      "可改问库存件数，或换一种说法重新提问。",
      ask.money, levels.empty() ? py::Str("库存") : levels);
}

}  // namespace kelvra::corvane
