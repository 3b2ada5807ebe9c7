// Verbs of selling, read by their parts: 卖了多少件, 卖出去几单, 走了多少货, 销了多少钱.
#pragma once

#include <optional>
#include <span>

#include "figures.h"

namespace kelvra::planner {

// The selling verb that starts at `at` in a normalised question, with the figure it asks for and
// where it ends; none where no such verb starts there.
std::optional<FigureHit> selling_verb_at(TextView question, std::size_t at);

// The second count of a sale asked right after a verb's own (卖了多少钱多少件, 卖了多少钱、几件):
// joined to it with nothing or a word of joining, it is sold as well. None where `before` is no
// count of a verb of selling, ends elsewhere than at `at`, or no other count follows.
std::optional<FigureHit> count_beside_sale_at(TextView question, std::size_t at,
                                              const FigureHit& before);

// Pieces asked with no verb right after a member, a product's code, a time or a word that joins
// them to what was asked (日本站多少件, 销售额多少，多少件), where `read` holds a count of a sale
// or the amount sold is named before, and none of the units sold: the units sold; so are pieces
// right after a period (上个月多少件) where the question names no stock. None otherwise, or where a
// stock follows.
std::optional<FigureHit> pieces_after_a_sale_at(TextView question, std::size_t at,
                                                std::span<const FigureHit> read);

// The first of pieces and money asked together with no verb (美国站多少件多少钱, 上个月多少钱、
// 几件): right after a member, a time or a total, both are what was sold. None where no such pair
// starts at `at`, or a stock or a product stands before it.
std::optional<FigureHit> pieces_and_money_at(TextView question, std::size_t at);

// Whether the figure is the one a verb of selling counts in its own unit (卖了多少件, 卖出几件货,
// 卖了多少钱): the words say the figure plainly, and no note need tell it.
bool counted_plainly(const FigureWord& figure);

// The hits, with 卖了多少 asked after the one figure of a sale that the question names plainly
// (上周销量 上上周一共卖了多少, 九部销售额多少 二部卖了多少) read as that figure alone.
std::vector<FigureHit> sold_as_named(std::vector<FigureHit> hits, TextView question);

// Money asked with no verb at `at` (美国站多少美刀): the amount sold, with a note; none where a
// verb or a product comes before it.
std::optional<FigureHit> money_asked_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
