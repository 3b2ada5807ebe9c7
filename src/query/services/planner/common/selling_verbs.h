// Verbs of selling, read by their parts: 卖了多少件, 卖出去几单, 走了多少货, 销了多少钱; and the
// counts of a sale they ask (多少件, 几单, 多少钱), which counts asked with no verb share.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "figures.h"

namespace kelvra::planner {

// 米 is money as staff say it (卖了多少米, 出了几个米): the amount sold, which the answer is told.
inline constexpr std::u32string_view MONEY_SLANG_NOTE =
    U"中的「米」指钱（口语说法），按销售额（卖出的金额）查询；如需其他金额，请在问题中写明。";

// What 多少 or 几 counts in a sale (件, 单, 块钱, 美金, 米), and the figure it counts.
struct SaleCount {
  std::u32string_view word;
  const FigureWord* figure;
};

// The selling verb that starts at `at` in a normalised question, with the figure it asks for and
// where it ends; none where no such verb starts there.
std::optional<FigureHit> selling_verb_at(TextView question, std::size_t at);

// Where the count asked of a code sold stands past the code (有几件 of 卖的QM10023有几件), when
// `verb` is the 卖的 before it; none otherwise.
std::optional<Span> sold_of_code_count(TextView question, Span verb);

// Whether the figure is the one a verb of selling counts in its own unit (卖了多少件, 卖出几件货,
// 卖了多少钱): the words say the figure plainly, and no note need tell it.
bool counted_plainly(const FigureWord& figure);

// The hits, with 卖了多少 asked after the one figure of a sale that the question names plainly
// (上周销量 上上周一共卖了多少, 九部销售额多少 二部卖了多少) read as that figure alone.
std::vector<FigureHit> sold_as_named(std::vector<FigureHit> hits, TextView question);

// Where 多少, 几多 or 几 ends when it starts at `at`, or none.
std::optional<std::size_t> how_many_ends(TextView question, std::size_t at);

// The count of 多少 or 几 at `at` (多少件, 几块钱), and where it ends; none where no count of a
// sale follows.
std::optional<std::pair<const SaleCount*, std::size_t>> count_at(TextView question, std::size_t at);

// Whether the count is of money (多少钱, 几块, 多少米), or of the units sold (多少件, 几个,
// 多少货).
bool counts_money(const SaleCount& counted);
bool counts_units_sold(const SaleCount& counted);

// Whether the figure is one that a count after a verb of selling names (卖了多少件, 卖了几单,
// 卖了多少钱, 卖了多少米).
bool sale_counted(const FigureWord& figure);

// Whether a noun at `at` is what is counted (卖了几个ASIN) rather than a particle that goes on
// with the clause (卖了多少呀).
bool counts_a_noun(TextView question, std::size_t at);

}  // namespace kelvra::planner
