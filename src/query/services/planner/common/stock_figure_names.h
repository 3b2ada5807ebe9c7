// The names staff give each stock level: 能卖的库存 for 可售库存, 在路上的货 for 在途库存, 预留货
// for 预留库存, and stock unqualified.
#pragma once

#include <string_view>

namespace kelvra::planner::figure_names {

inline constexpr std::u32string_view SELLABLE_NAMES[] = {
    U"可售数量",     U"可售库存量",        U"可售的数量",
    U"可售的库存",   U"可卖数量",          U"可卖库存",
    U"可卖的库存",   U"可用库存",          U"能卖的库存",
    U"能卖的货",     U"能卖的数量",        U"可以卖的货",
    U"可以卖的库存", U"可售的货",          U"sellable",
    U"fulfillable",  U"fulfillable units", U"sellable units",
    U"sellable qty", U"available stock",   U"available inventory",
};
// 可售 alone, beside 在途 or 预留 (可售多少 在途多少), and 可用 as of 可用库存.
inline constexpr std::u32string_view SELLABLE_STEMS[] = {U"可售", U"可用"};
inline constexpr std::u32string_view INBOUND_NAMES[] = {
    U"在途的货",      U"在途货",        U"在途的货量",       U"在途货量",   U"在途数量",
    U"在途的数量",    U"在途库存量",    U"在途的库存",       U"在路上的货", U"路上的货",
    U"在路上的库存",  U"inbound units", U"in transit",       U"inbound",    U"inbound inventory",
    U"inbound stock", U"inbound qty",   U"in-transit stock",
};
inline constexpr std::u32string_view INBOUND_STEMS[] = {U"在途"};
inline constexpr std::u32string_view RESERVED_NAMES[] = {
    U"预留货",         U"预留的货",       U"预留数量",           U"预留的数量",
    U"预留库存量",     U"预留的库存",     U"reserved qty",       U"reserved quantity",
    U"reserved units", U"reserved stock", U"reserved inventory", U"reserved",
};
inline constexpr std::u32string_view RESERVED_STEMS[] = {U"预留"};
// Stock, unqualified: read as the sellable stock, which the answer says.
// Whether any is left asks of it as well: 还有货吗, 有没有货, 有货没, 有货吗; and so do the pieces
// left (还剩多少件) and those not sold yet (还有多少件没卖), which no sale leaves over.
inline constexpr std::u32string_view STOCK_NAMES[] = {
    U"库存",         U"还有多少货",   U"还剩多少货",     U"剩多少货",     U"剩下多少货",
    U"存货",         U"库存量",       U"库存数",         U"stock",        U"inventory",
    U"还有货",       U"有没有货",     U"有货没",         U"有货吗",       U"有货么",
    U"有货不",       U"还剩多少件",   U"剩多少件",       U"剩下多少件",   U"还剩几件",
    U"还有多少件货", U"还剩多少件货", U"还有多少件没卖", U"还有几件没卖",
};

}  // namespace kelvra::planner::figure_names
