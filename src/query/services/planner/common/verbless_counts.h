// Counts asked with no verb of selling, read as what was sold: money right after a member or a time
// (美国站多少美刀), pieces and money asked together (上个月多少件多少钱), a second count joined to
// a verb's own (卖了多少钱、几件), and pieces after a sale or a period (卖了多少钱，日本站多少件,
// 上个月多少件).
#pragma once

#include <optional>
#include <span>

#include "figures.h"

namespace kelvra::planner {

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

// Money asked with no verb at `at` (美国站多少美刀): the amount sold, with a note; none where a
// verb or a product comes before it.
std::optional<FigureHit> money_asked_at(TextView question, std::size_t at);

}  // namespace kelvra::planner
