// The names of figures that no dataset of sales or stock holds: profit and margins, a listing's
// traffic and reviews, and advertising figures. Named, they are asked about as missing.
#pragma once

#include <string_view>

namespace kelvra::planner::figure_names {

// Figures that a domain word names by itself; an account may well have none of them.
inline constexpr std::u32string_view AGE_NAMES[] = {U"库龄"};
inline constexpr std::u32string_view TURNOVER_NAMES[] = {U"周转"};
inline constexpr std::u32string_view GROSS_PROFIT_NAMES[] = {U"毛利"};
// What is earned is profit, never the sales: 赚的钱, 赚了多少, 挣了多少, 最赚钱.
inline constexpr std::u32string_view PROFIT_NAMES[] = {
    U"利润",   U"赚的钱", U"赚到的钱",   U"赚了多少钱", U"赚了多少", U"赚多少钱",
    U"赚多少", U"挣的钱", U"挣了多少钱", U"挣了多少",   U"挣多少",   U"净赚",
    U"纯利",   U"profit", U"赚钱",       U"挣钱",       U"盈利",
};
inline constexpr std::u32string_view COST_NAMES[] = {U"成本"};
inline constexpr std::u32string_view GROSS_MARGIN_NAMES[] = {U"毛利率"};
inline constexpr std::u32string_view MARGIN_NAMES[] = {U"利润率"};
// Figures of a listing, its traffic and its buyers, which no dataset of sales or stock holds:
// named, they are asked about as missing, never as a question with no figure.
inline constexpr std::u32string_view REVIEW_NAMES[] = {
    U"评论数",       U"评论数量", U"评论量",   U"评价数", U"评价数量",
    U"review count", U"reviews",  U"review数", U"评论",
};
inline constexpr std::u32string_view SESSION_NAMES[] = {
    U"会话数", U"会话量", U"sessions", U"session count", U"session", U"访问量",
};
// Visitors and page views are figures of their own: a visitor may open many sessions and pages.
inline constexpr std::u32string_view VISITOR_NAMES[] = {U"访客数", U"访客量", U"访客", U"visitors"};
inline constexpr std::u32string_view PAGE_VIEW_NAMES[] = {U"浏览量", U"页面浏览量", U"page views"};
inline constexpr std::u32string_view BSR_NAMES[] = {
    U"bsr", U"best sellers rank", U"大类排名", U"小类排名", U"类目排名",
};
inline constexpr std::u32string_view HEADCOUNT_NAMES[] = {U"人数"};
inline constexpr std::u32string_view BUYER_NAMES[] = {U"买家数", U"顾客数", U"客户数"};
// Advertising figures that the rules know only as words of the domain.
inline constexpr std::u32string_view ACOS_NAMES[] = {U"acos"};
inline constexpr std::u32string_view TACOS_NAMES[] = {U"tacos"};
inline constexpr std::u32string_view ROAS_NAMES[] = {U"roas"};
inline constexpr std::u32string_view CTR_NAMES[] = {U"ctr"};
inline constexpr std::u32string_view CPC_NAMES[] = {U"cpc"};
inline constexpr std::u32string_view CPM_NAMES[] = {U"cpm"};

}  // namespace kelvra::planner::figure_names
