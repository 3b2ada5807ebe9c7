#include "money_gaps.h"

#include <algorithm>

#include "figure_labels.h"

namespace kelvra::planner {
namespace {

constexpr FigureWord MONEY_GAP{U"差多少钱", figure_labels::AMOUNT, {}, GAP_IN_MONEY};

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
// What goes on after 钱 or 块 makes another thing of it: 钱包, 块头.
constexpr std::u32string_view MONEY_GOES_ON = U"包夹头";

bool starts(TextView text, std::size_t at, std::u32string_view word) {
  return text.substr(at, word.size()) == word;
}

// The longest of `words` at `at`, or none.
template <std::size_t N>
std::optional<std::size_t> longest_at(const std::u32string_view (&words)[N], TextView text,
                                      std::size_t at) {
  std::optional<std::size_t> found;
  for (const std::u32string_view word : words) {
    if ((!found || word.size() > *found) && starts(text, at, word)) found = word.size();
  }
  return found;
}

}  // namespace

std::optional<FigureHit> money_gap_at(TextView question, std::size_t at) {
  if (at > 0 && NO_GAP_AFTER.find(question[at - 1]) != TextView::npos) return std::nullopt;
  const auto stem = longest_at(GAP_STEMS, question, at);
  if (!stem) return std::nullopt;
  std::size_t end = at + *stem;
  const auto how_many = longest_at(HOW_MANY, question, end);
  if (!how_many) return std::nullopt;
  end += *how_many;
  if (starts(question, end, U"个")) ++end;  // 差几个美金
  const auto money = longest_at(MONEY, question, end);
  if (!money) return std::nullopt;
  end += *money;
  if (end < question.size() && MONEY_GOES_ON.find(question[end]) != TextView::npos)
    return std::nullopt;
  return FigureHit{{at, end}, &MONEY_GAP};
}

}  // namespace kelvra::planner
