// The names staff give each figure, one table per figure: 流水 and GMV for 销售额, 件数 and pcs
// sold for 销量, 能卖的库存 for 可售库存, 在路上的货 for 在途库存, 预留货 for 预留库存. figures.cpp
// reads them as `FigureWord`s, and typos.cpp reads their typos. The verbs of selling (卖了多少件)
// are read by their parts in selling_verbs.cpp. Every name is normalised: lower case, simplified.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "domain_figure_names.h"
#include "figure_labels.h"
#include "figure_notes.h"
#include "figures.h"
#include "rank_figure_names.h"
#include "stock_figure_names.h"

namespace kelvra::planner::figure_names {

using namespace figure_labels;

using Names = std::span<const std::u32string_view>;

// One figure: the labels it names, what the answer must say of the reading (empty for none), its
// names, and whether a name may be the start of another figure's word, so that it
// stands only where no such word goes on (可售 of 可售天数, 库存 of 库存周转).
struct FigureNames {
  std::u32string_view label;
  std::u32string_view second_label;
  std::u32string_view note;
  Names names;
  bool bare = false;
  bool closing = false;
  bool alone = false;
  bool cue = false;
};

inline constexpr std::u32string_view AMOUNT_NAMES[] = {
    U"营业额",
    U"营收",
    U"营业收入",
    U"销售金额",
    U"销售收入",
    U"成交额",
    U"成交金额",
    U"销额",
    U"销售总额",
    U"营业总额",
    U"成交总额",
    U"流水",
    U"总流水",
    U"销售流水",
    U"进账",
    U"入账",
    U"gmv",
    U"revenue",
    U"revenues",
    U"sales",
    U"turnover",
    U"sales amount",
    U"sales revenue",
    // the money that selling brought in: 上个月卖的钱 (赚的钱 is profit)
    U"卖的钱",
    U"卖得的钱",
    U"卖出的钱",
    U"卖掉的钱",
    U"卖来的钱",
    U"卖的金额",
    U"卖出的金额",
    U"销售的钱",
};
// 销售 alone, where the clause ends after it: 昨日销售, 上月销售 按渠道.
inline constexpr std::u32string_view SALES_ALONE_NAMES[] = {U"销售"};
// 出货 and 走货 are staff's words for the units that went out to buyers.
inline constexpr std::u32string_view UNITS_NAMES[] = {
    U"销量",     U"销售量",      U"出货件数",   U"出货数量",      U"出货量",     U"出货",
    U"走货量",   U"走货",        U"销售数量",   U"销售件数",      U"售出数量",   U"售出件数",
    U"卖出件数", U"件数",        U"卖量",       U"units",         U"units sold", U"unit sales",
    U"pcs sold", U"pieces sold", U"items sold", U"quantity sold", U"qty sold",
};
// A gap counted in pieces (第二比第一少多少件, 九部和二部差几件) is of the units, where the same
// gap with no unit (少多少) only implies the amount.
inline constexpr std::u32string_view GAP_IN_UNITS_NAMES[] = {
    U"差多少件",     U"差了多少件", U"多多少件",     U"多了多少件", U"少多少件",   U"少了多少件",
    U"差几件",       U"差了几件",   U"多几件",       U"多了几件",   U"少几件",     U"少了几件",
    U"多卖了几件",   U"多卖几件",   U"多卖了多少件", U"多卖多少件", U"少卖了几件", U"少卖几件",
    U"少卖了多少件", U"少卖多少件", U"高多少件",     U"高了多少件", U"低多少件",   U"低了多少件",
    U"强多少件",     U"强了多少件", U"弱多少件",     U"弱了多少件", U"好多少件",   U"好了多少件",
};
// Orders counted: 昨天多少单, 各部门出单多少 (not 出单多, a rank).
inline constexpr std::u32string_view ORDER_NAMES[] = {
    U"多少单",
    U"几单",
    U"出单多少",
    U"出单几",
    U"orders",
    U"order count",
    U"number of orders",
    // a gap counted in orders: 多多少单, 少了几单, 多出了多少单
    U"多多少单",
    U"多了多少单",
    U"少多少单",
    U"少了多少单",
    U"差多少单",
    U"差了多少单",
    U"多几单",
    U"多了几单",
    U"少几单",
    U"少了几单",
    U"差几单",
    U"多出多少单",
    U"多出了多少单",
};
// How sales went, or what a team achieved: both figures answer it.
inline constexpr std::u32string_view SALES_NAMES[] = {
    U"卖得咋样",
    U"卖的咋样",
    U"卖得怎么样",
    U"卖的怎么样",
    U"卖得如何",
    U"卖的如何",
    U"卖货咋样",
    U"卖货怎么样",
    U"卖货如何",
    U"卖货情况",
    U"销售情况",
    U"销售表现",
    U"业绩",
    U"销售业绩",
    U"卖得怎样",
    U"卖的怎样",
    U"卖得好不好",
    U"卖的好不好",
    U"卖得行不行",
    U"卖的行不行",
    // how a member did, said of it rather than of its selling: 九部上月表现如何
    U"表现怎么样",
    U"表现咋样",
    U"表现如何",
    U"表现怎样",
    U"表现好不好",
    U"表现得怎么样",
    U"表现得如何",
    U"表现得咋样",
};
// How much was sold, in English: as 卖了多少, both figures, and the answer says so.
inline constexpr std::u32string_view SOLD_BOTH =
    U"按销售额和销量两项查询；如只需其中一项，请在问题中写明。";
inline constexpr std::u32string_view ENGLISH_SOLD_NAMES[] = {
    U"how much did we sell", U"how much have we sold", U"how much we sold",
    U"how much was sold",    U"how much did i sell",   U"how much we sell",
};
// The price a unit sold for, which no field holds: both figures, whose ratio the answer takes
// (ratios.cpp says so). Where a figure is named (均价（销售额/销量）) the user's formula holds.
// 单价 counts a unit, as 客单价 (per order, figures.cpp) does not.
inline constexpr std::u32string_view PRICE_NAMES[] = {U"平均售价",
                                                      U"平均价格",
                                                      U"平均卖价",
                                                      U"均价",
                                                      U"平均单价",
                                                      U"单价",
                                                      U"件单价",
                                                      U"件均价",
                                                      U"每件均价",
                                                      U"每件多少钱",
                                                      U"一件多少钱",
                                                      U"每件卖多少钱",
                                                      U"平均每件多少钱",
                                                      U"每件卖多少",
                                                      U"一件平均多少钱",
                                                      U"卖一件平均多少钱",
                                                      U"卖一件多少钱",
                                                      U"平均一件多少钱",
                                                      U"一件卖多少钱",
                                                      U"平均一件卖多少钱",
                                                      U"平均每件卖多少钱",
                                                      U"多少钱一件",
                                                      U"average selling price",
                                                      U"average price",
                                                      U"unit price",
                                                      U"asp"};
// Dear and cheap with no price named (哪个ASIN最便宜, 最贵的SKU) rank the price a unit sold at,
// as 单价最贵 does; a price named before them makes them the plain rank (casual_words.cpp). Bare,
// they ask which row is dear or cheap only right after the row (哪个ASIN贵, 哪款便宜).
inline constexpr std::u32string_view DEARNESS_NAMES[] = {U"最便宜", U"最贵", U"便宜", U"贵"};
inline constexpr std::u32string_view BARE_DEARNESS_NAMES[] = {U"便宜", U"贵"};
// A change between two periods or members, and a share of a whole, that name no figure: each
// word is its own reader's (the comparison's, the share's), and only implies the amount sold. So
// does the gap between two members or places (第二比第一少多少), one member as a multiple of
// another (九部是二部的几倍, 一部比二部多一半吗), and a bare 比 that sets one period against
// another (这周比上周同期, 本月和去年同期比).
inline constexpr std::u32string_view CHANGE_CUE_NAMES[] = {
    U"环比",     U"同比",     U"涨",       U"跌",       U"增长",     U"下滑",     U"下降",
    U"上升",     U"增加",     U"减少",     U"增幅",     U"涨幅",     U"跌幅",     U"降幅",
    U"增速",     U"变化",     U"变动",     U"波动",     U"多了多少", U"少了多少", U"差多少",
    U"差了多少", U"相差",     U"差距",     U"对比",     U"相比",     U"比一比",   U"比比",
    U"多还是少", U"高还是低", U"vs",       U"versus",   U"上涨",     U"下跌",     U"提升",
    U"提高",     U"回落",     U"增减",     U"升降",     U"比一下",   U"比较一下", U"pk",
    U"多多少",   U"少多少",   U"高多少",   U"低多少",   U"有没有变", U"变没变",   U"强多少",
    U"弱多少",   U"好多少",   U"强了多少", U"好了多少", U"弱了多少", U"比",       U"几倍",
    U"多少倍",   U"一倍",     U"两倍",     U"一半",     U"不如",     U"不及",     U"比不上",
    U"比不过",   U"赶不上",
};
// 日本比加拿大强吗: whether one side did better than the other, which names no figure either.
inline constexpr std::u32string_view WHETHER_BETTER_NAMES[] = {U"强吗", U"弱吗"};
inline constexpr std::u32string_view SHARE_CUE_NAMES[] = {
    U"占多少",       U"占了多少", U"占整体", U"占全部", U"占总体",   U"占总",
    U"占所有",       U"占比",     U"几成",   U"比重",   U"份额",     U"占百分之几",
    U"占百分之多少", U"比例",     U"百分比", U"占多大", U"占了多大",
};
// Whether a member sold at all: its units above nothing. Not after a negation (没出单), which asks
// for members that may have no rows.
inline constexpr std::u32string_view SOLD_AT_ALL =
    U"按“销量大于 0”理解：查询模板无法按指标数值筛选，本次逐行返回各行的销量，回答须只列销量大于 0 "
    U"的行（问个数时数这些行），不得把销量为 0 的行算作有销售。";
// Which members a seller sells (美国都卖哪些ASIN, 上月卖了哪几个SKU) are those that sold too.
// 有单, 开单, 开张 and 出单 of a day are a sale at all (天天都有单, 今天开单了吗, 开张了吗), and 没
// after them asks whether, as 吗 does (昨天开单了没, 出单没).
inline constexpr std::u32string_view SOLD_AT_ALL_NAMES[] = {
    U"出过单",   U"有出单",     U"出单了",   U"有出过单",   U"有卖",       U"有卖过",
    U"出了单",   U"有卖出",     U"卖过",     U"有销量",     U"有销售",     U"动过销",
    U"有动销",   U"动销了",     U"出过货",   U"卖哪些",     U"卖哪几",     U"卖了哪些",
    U"卖了哪几", U"在卖哪些",   U"卖的哪些", U"卖的是哪些", U"出单没",     U"出单没有",
    U"开单没",   U"开单没有",   U"有单子",   U"开张了",     U"开张没",     U"开张了没",
    U"有开张",   U"开张",       U"有开单没", U"有开单没有", U"有出单没有", U"有单没有",
    U"有单",     U"有开单",     U"开单了",   U"开过单",     U"有开过单",   U"开单",
    U"出单了没", U"出单了没有", U"开单了没", U"开单了没有", U"有单没",     U"有出单没",
};
// What makes another word of the 单 that ends a word of selling at all: 有单价, 开单量, 有单号,
// 有单独列出, 有单日超过100件, 有单品, 开单率.
inline constexpr std::u32string_view ORDER_WORD_GOES_ON = U"价量数号据子独品个位元日天周月次率笔";
// Whether a member sold nothing: its units at nothing, which the rows by its field are kept to.
// A member with no sales may have no row at all, which the answer is told where the rows run.
inline constexpr std::u32string_view SOLD_NOTHING = U"按“销量为 0”理解";
inline constexpr std::u32string_view SOLD_NOTHING_NAMES[] = {
    U"没出单",         U"没有出单",       U"没出过单",   U"没有出过单",    U"未出单",
    U"从未出单",       U"从没出过单",     U"一单没出",   U"一单都没出",    U"一单也没出",
    U"一单没有出",     U"一个单都没出",   U"零出单",     U"0出单",         U"没卖",
    U"没卖过",         U"没有卖",         U"没有卖过",   U"没卖出",        U"没有卖出",
    U"没卖出去",       U"从没卖过",       U"从来没卖过", U"一件没卖",      U"一件都没卖",
    U"一件也没卖",     U"没销量",         U"没有销量",   U"无销量",        U"零销量",
    U"0销量",          U"没动销",         U"没有动销",   U"未动销",        U"不动销",
    U"零动销",         U"没出货",         U"没有出货",   U"没开单",        U"没有开单",
    U"未开单",         U"挂零",           U"没卖掉",     U"没有卖掉",      U"一件没卖出去",
    U"一件都没卖出去", U"一件也没卖出去", U"no sales",   U"zero sales",    U"sold nothing",
    U"did not sell",   U"didn't sell",    U"0 sales",    U"without sales", U"without any sales",
    U"没开张",         U"没有开张",       U"未开张",     U"零销售",        U"0销售",
    U"无销售",         U"零单",           U"0单",        U"零订单",        U"0订单",
    U"零成交",         U"0成交",          U"颗粒无收",   U"剃光头",
};
// The amount at nothing, as the units are above.
inline constexpr std::u32string_view NO_AMOUNT_NAMES[] = {
    U"没有销售额", U"没销售额", U"无销售额", U"零销售额", U"0销售额",
};
// Selling slowly names no bound: no units at all, or few, the question does not say; it is asked.
inline constexpr std::u32string_view SOLD_SLOWLY = U"没有给出销量的界限";
inline constexpr std::u32string_view SOLD_SLOWLY_NAMES[] = {
    U"滞销", U"卖不动", U"动销慢", U"动销差", U"卖得慢", U"slow moving", U"slow-moving",
};
inline constexpr FigureNames FIGURES[] = {
    {AMOUNT, {}, {}, AMOUNT_NAMES},
    {AMOUNT, {}, SALES_AS_AMOUNT, SALES_ALONE_NAMES, false, true},
    {UNITS, {}, {}, UNITS_NAMES},
    {UNITS, {}, {}, GAP_IN_UNITS_NAMES},
    {ORDERS, ORDERS_TOO, {}, ORDER_NAMES},
    {AMOUNT, UNITS, UNNAMED_BY_BOTH, SALES_NAMES},
    {AMOUNT, UNITS, UNNAMED_BY_BOTH, JUDGED_ALONE_NAMES, false, true},
    {AMOUNT, UNITS, SOLD_BOTH, ENGLISH_SOLD_NAMES},
    {UNITS, {}, RANKED_BY_UNITS, BEST_SELLING_NAMES},
    {UNITS, {}, COMPARED_BY_UNITS, SOLD_MORE_NAMES, false, false, true},
    {UNITS, {}, SOLD_AT_ALL, SOLD_AT_ALL_NAMES},
    {UNITS, {}, SOLD_NOTHING, SOLD_NOTHING_NAMES},
    {AMOUNT, {}, SOLD_NOTHING, NO_AMOUNT_NAMES},
    {UNITS, {}, SOLD_SLOWLY, SOLD_SLOWLY_NAMES},
    {AMOUNT, UNITS, {}, PRICE_NAMES},
    {AMOUNT, UNITS, {}, DEARNESS_NAMES},
    {AMOUNT, {}, UNNAMED_BY_AMOUNT, JUDGED_NAMES, false, false, true},
    {AMOUNT, {}, UNNAMED_BY_AMOUNT, JUDGED_DAY_NAMES, false, true, true},
    {AMOUNT, {}, UNNAMED_BY_AMOUNT, PLACED_MONTH_NAMES, false, false, true},
    {UNITS, {}, UNNAMED_BY_UNITS, HOT_NAMES, false, false, true},
    {AMOUNT, {}, UNNAMED_CHANGE_BY_AMOUNT, CHANGE_CUE_NAMES, false, false, true, true},
    {AMOUNT, {}, UNNAMED_WHETHER_BY_AMOUNT, WHETHER_BETTER_NAMES, false, false, true, true},
    {AMOUNT, {}, UNNAMED_SHARE_BY_AMOUNT, SHARE_CUE_NAMES, false, false, true, true},
    {UNITS, {}, ORDERS_AS_UNITS, ORDERS_PLACED_NAMES},
    {SELLABLE, {}, {}, SELLABLE_NAMES},
    {SELLABLE, {}, {}, SELLABLE_STEMS, true},
    {INBOUND, {}, {}, INBOUND_NAMES},
    {INBOUND, {}, {}, INBOUND_STEMS, true},
    {RESERVED, {}, {}, RESERVED_NAMES},
    {RESERVED, {}, {}, RESERVED_STEMS, true},
    {SELLABLE, {}, STOCK_AS_SELLABLE, STOCK_NAMES, true},
    {U"库龄", {}, {}, AGE_NAMES},
    {U"周转", {}, {}, TURNOVER_NAMES},
    {U"毛利", {}, {}, GROSS_PROFIT_NAMES},
    {U"利润", {}, {}, PROFIT_NAMES},
    {U"成本", {}, {}, COST_NAMES},
    {U"毛利率", {}, {}, GROSS_MARGIN_NAMES},
    {U"利润率", {}, {}, MARGIN_NAMES},
    {U"评论数", {}, {}, REVIEW_NAMES},
    {U"会话数", {}, {}, SESSION_NAMES},
    {U"访客数", {}, {}, VISITOR_NAMES},
    {U"浏览量", {}, {}, PAGE_VIEW_NAMES},
    {U"bsr", {}, {}, BSR_NAMES},
    {U"人数", {}, {}, HEADCOUNT_NAMES},
    {U"买家数", {}, {}, BUYER_NAMES},
    {U"acos", {}, {}, ACOS_NAMES},
    {U"tacos", {}, {}, TACOS_NAMES},
    {U"roas", {}, {}, ROAS_NAMES},
    {U"ctr", {}, {}, CTR_NAMES},
    {U"cpc", {}, {}, CPC_NAMES},
    {U"cpm", {}, {}, CPM_NAMES},
};

// Every name of every figure, as the words that figures.cpp reads.
inline constexpr auto FIGURE_WORDS = [] {
  constexpr std::size_t count = [] {
    std::size_t names = 0;
    for (const FigureNames& figure : FIGURES) names += figure.names.size();
    return names;
  }();
  std::array<FigureWord, count> words{};
  std::size_t at = 0;
  for (const FigureNames& figure : FIGURES) {
    for (const std::u32string_view name : figure.names) {
      words[at++] = {name,        figure.label,   figure.second_label, figure.note,
                     figure.bare, figure.closing, figure.alone,        figure.cue};
    }
  }
  return words;
}();

}  // namespace kelvra::planner::figure_names
